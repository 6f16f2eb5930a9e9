# The map link goes to the desktop's default handler, so its base may only be a web address: http(s),
# a host name, an optional port, no path, query or anything a shell or a handler could read otherwise.
function(orv_check_map_base value)
    if(NOT value MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
        message(FATAL_ERROR "ORV_MAP_BASE must be an http(s) address of scheme and host only, "
                            "like https://maps.google.com; got \"${value}\"")
    endif()
endfunction()

# As a script (cmake -DORV_MAP_BASE=... -P OrvMapBase.cmake) it checks the value given.
if(CMAKE_SCRIPT_MODE_FILE)
    orv_check_map_base("${ORV_MAP_BASE}")
endif()
