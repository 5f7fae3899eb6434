#pragma once
// The stream coder's wide loops: the keystream of eight blocks at a time in vector registers, for the
// machines that have them (found at run time; the build targets plain x86-64). The coder takes the
// first loop of WideLoops() for every run of whole 64-byte pieces and codes the rest a block at a time.
//
// Each loop codes the whole 64-byte pieces of the `n` bytes at `from` into `to` (the same bytes or
// apart), advances `state` one step per 8-byte block and returns how many bytes it coded; block i of
// the run is XORed with the SplitMix64 output of state + (i + 1) steps, its lowest byte first.
//
// Thread: pure functions of their arguments; WideLoops() is made once, on first use.

#include <cstddef>
#include <cstdint>
#include <span>

namespace QNet::detail {

// SplitMix64's step and output constants.
inline constexpr std::uint64_t kCoderGamma = 0x9E3779B97F4A7C15ULL;
inline constexpr std::uint64_t kCoderMixFirst = 0xBF58476D1CE4E5B9ULL;
inline constexpr std::uint64_t kCoderMixSecond = 0x94D049BB133111EBULL;

struct WideLoop {
  const char* name;
  std::size_t (*code)(std::uint64_t& state, const std::uint8_t* from, std::uint8_t* to, std::size_t n);
};

// The loops this machine can run, fastest first; empty where it has none.
std::span<const WideLoop> WideLoops();

}  // namespace QNet::detail
