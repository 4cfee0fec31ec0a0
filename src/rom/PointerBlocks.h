#pragma once
// Which places of 64-byte blocks hold a word that points at a 4-aligned
// place in a ROM, and which hold a command's opcode with a pointer's top
// byte four bytes on. Each scanner calls
//   add(block, at, words, commands)
// for every block that holds any, with bit i of `words` for the word at
// 4i and bit j of `commands` for the byte at j; `at` is the first block's
// offset in the ROM, counted on by 64 a block. The bytes up to 68 past a
// block's start are read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VELMORA_POINTER_BLOCK_VECTORS 1
#endif

namespace velmora::pointer_blocks {

// What a block holds is worked out 16 or 32 bytes at once where the
// processor has vector instructions: most blocks hold nothing, and only
// the others are looked at place by place.
constexpr std::size_t kBlockBytes = 64;
constexpr std::size_t kReadPastBlock = 4;  // a command's pointer lies four bytes on
// Each word's top byte is its last: ROM words are read in place.
static_assert(std::endian::native == std::endian::little, "ROM words are read in place");

// A word that points at a 4-aligned place in the ROM: its top byte 08 or
// 09, its two lowest bits clear.
constexpr std::uint32_t kAlignedPointerBits = 0xFE000003u;
constexpr std::uint32_t kAlignedPointer = 0x08000000u;

#ifdef VELMORA_POINTER_BLOCK_VECTORS
// With SSE2, which every x86-64 processor has.
template <bool kCommands, typename Add>
void scanSse2(const char* blocks, std::size_t count, std::uint64_t at, char opcode, Add add)
{
    const __m128i pointerBits = _mm_set1_epi32(static_cast<int>(kAlignedPointerBits));
    const __m128i pointer = _mm_set1_epi32(static_cast<int>(kAlignedPointer));
    const __m128i pointerTopByte = _mm_set1_epi8(0x08);
    const __m128i lowBitCleared = _mm_set1_epi8(static_cast<char>(0xFE));
    const __m128i wanted = _mm_set1_epi8(opcode);
    for (std::size_t i = 0; i < count; ++i, at += kBlockBytes) {
        const char* block = blocks + i * kBlockBytes;
        __m128i words[4];
        __m128i commands[4];
        __m128i any = _mm_setzero_si128();
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            words[part] = _mm_cmpeq_epi32(_mm_and_si128(bytes, pointerBits), pointer);
            commands[part] = _mm_setzero_si128();
            if constexpr (kCommands) {
                const __m128i later = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part + 4));
                commands[part] = _mm_and_si128(_mm_cmpeq_epi8(bytes, wanted),
                                               _mm_cmpeq_epi8(_mm_and_si128(later, lowBitCleared), pointerTopByte));
            }
            any = _mm_or_si128(any, _mm_or_si128(words[part], commands[part]));
        }
        if (_mm_movemask_epi8(any) == 0) continue;
        std::uint32_t wordBits = 0;
        std::uint64_t commandBits = 0;
        for (int part = 0; part < 4; ++part) {
            wordBits |= static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(words[part]))) << (4 * part);
            commandBits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(commands[part]))} << (16 * part);
        }
        add(block, at, wordBits, commandBits);
    }
}

// With AVX2, where the processor has it: twice the bytes at once.
template <bool kCommands, typename Add>
__attribute__((target("avx2"))) void scanAvx2(const char* blocks, std::size_t count, std::uint64_t at,
                                                    char opcode, Add add)
{
    const __m256i pointerBits = _mm256_set1_epi32(static_cast<int>(kAlignedPointerBits));
    const __m256i pointer = _mm256_set1_epi32(static_cast<int>(kAlignedPointer));
    const __m256i pointerTopByte = _mm256_set1_epi8(0x08);
    const __m256i lowBitCleared = _mm256_set1_epi8(static_cast<char>(0xFE));
    const __m256i wanted = _mm256_set1_epi8(opcode);
    for (std::size_t i = 0; i < count; ++i, at += kBlockBytes) {
        const char* block = blocks + i * kBlockBytes;
        __m256i words[2];
        __m256i commands[2];
        __m256i any = _mm256_setzero_si256();
        for (int part = 0; part < 2; ++part) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part));
            words[part] = _mm256_cmpeq_epi32(_mm256_and_si256(bytes, pointerBits), pointer);
            commands[part] = _mm256_setzero_si256();
            if constexpr (kCommands) {
                const __m256i later = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part + 4));
                commands[part] = _mm256_and_si256(
                    _mm256_cmpeq_epi8(bytes, wanted),
                    _mm256_cmpeq_epi8(_mm256_and_si256(later, lowBitCleared), pointerTopByte));
            }
            any = _mm256_or_si256(any, _mm256_or_si256(words[part], commands[part]));
        }
        if (_mm256_testz_si256(any, any)) continue;
        std::uint32_t wordBits = 0;
        std::uint64_t commandBits = 0;
        for (int part = 0; part < 2; ++part) {
            wordBits |= static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(words[part]))) << (8 * part);
            commandBits |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(commands[part]))} << (32 * part);
        }
        add(block, at, wordBits, commandBits);
    }
}

inline bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Anywhere else, a byte at a time.
template <bool kCommands, typename Add>
void scanPlain(const char* blocks, std::size_t count, std::uint64_t at, char opcode, Add add)
{
    for (std::size_t i = 0; i < count; ++i, at += kBlockBytes) {
        const char* block = blocks + i * kBlockBytes;
        std::uint32_t wordBits = 0;
        std::uint64_t commandBits = 0;
        for (std::size_t word = 0; word < kBlockBytes / 4; ++word) {
            std::uint32_t value;
            std::memcpy(&value, block + 4 * word, sizeof value);
            wordBits |= std::uint32_t{(value & kAlignedPointerBits) == kAlignedPointer} << word;
        }
        for (std::size_t byte = 0; kCommands && byte < kBlockBytes; ++byte)
            commandBits |= std::uint64_t{block[byte] == opcode && (block[byte + 4] & 0xFE) == 0x08} << byte;
        if (wordBits != 0 || commandBits != 0) add(block, at, wordBits, commandBits);
    }
}

template <bool kCommands, typename Add>
void scanBest(const char* blocks, std::size_t count, std::uint64_t at, char opcode, Add add)
{
#ifdef VELMORA_POINTER_BLOCK_VECTORS
    if (hasAvx2()) return scanAvx2<kCommands>(blocks, count, at, opcode, add);
    return scanSse2<kCommands>(blocks, count, at, opcode, add);
#else
    return scanPlain<kCommands>(blocks, count, at, opcode, add);
#endif
}

}  // namespace velmora::pointer_blocks
