# Sourced by the build scripts: compile through ccache when it is installed, with its cache in the user's
# cache folder. Paths under the tree are hashed relative to it, so a second checkout or worktree of the
# project (and the package's copy of the tree) reuses what the first one compiled.
if command -v ccache >/dev/null 2>&1 && [ -z "${ORV_NO_CCACHE:-}" ]; then
    export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
    export CCACHE_NOHASHDIR=1
    # Precompiled headers need these; the build stamps no times into objects.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CMAKE_C_COMPILER_LAUNCHER=ccache
fi
