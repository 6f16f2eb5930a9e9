#pragma once
// A small deterministic generator: the same seed gives the same numbers on every platform and library.

#include <cstdint>

namespace sim {

class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high).
    double Uniform(double low, double high) {
        return low + (high - low) * (Next() >> 11) * (1.0 / 9007199254740992.0);
    }

  private:
    std::uint64_t state_;
};

// A stateless hash of several numbers, for values that must not depend on the order of questions.
inline std::uint64_t MixHash(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0) {
    SeededRandom r(a * 0x100000001B3ull ^ (b + 0x9E37u) * 0xC2B2AE3D27D4EB4Full ^
                   (c + 7) * 0x165667B19E3779F9ull);
    r.Next();
    return r.Next();
}

}  // namespace sim
