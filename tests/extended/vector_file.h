#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>

#include "tests/extended/operations.h"

// A file of cases with the co-processor's answers, written on an x86 and read wherever the soft
// type is to be checked: the operands travel in the file, since a case stream regenerated on
// another machine would not be the one the answers belong to.
//   8 bytes "CRX87VEC", then records of 31 bytes: the operation, then a, b and the result,
//   each as 2 bytes of sign and exponent and 8 bytes of significand, little-endian.
struct VectorRecord {
    Operation op;
    ExtendedBits a, b, result;
};

constexpr std::array<char, 8> VectorFileMagic = {'C', 'R', 'X', '8', '7', 'V', 'E', 'C'};
constexpr int VectorRecordSize = 1 + 3 * 10;

inline void WriteVectorRecord(std::ostream& out, const VectorRecord& record) {
    std::array<unsigned char, VectorRecordSize> bytes{};
    bytes[0] = static_cast<unsigned char>(record.op);
    int at = 1;
    for (const ExtendedBits& x : {record.a, record.b, record.result}) {
        for (int i = 0; i < 2; ++i)
            bytes[at++] = static_cast<unsigned char>(x.signExponent >> (8 * i));
        for (int i = 0; i < 8; ++i)
            bytes[at++] = static_cast<unsigned char>(x.significand >> (8 * i));
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The next record; none at the end of the file. A partial record or an unknown operation sets
// `damaged`.
inline std::optional<VectorRecord> ReadVectorRecord(std::istream& in, bool& damaged) {
    std::array<unsigned char, VectorRecordSize> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (in.gcount() != VectorRecordSize) {
        damaged = damaged || in.gcount() != 0;
        return std::nullopt;
    }
    if (bytes[0] >= OperationCount) {
        damaged = true;
        return std::nullopt;
    }
    VectorRecord record{static_cast<Operation>(bytes[0]), {}, {}, {}};
    int at = 1;
    for (ExtendedBits* x : {&record.a, &record.b, &record.result}) {
        x->signExponent = 0;
        x->significand = 0;
        for (int i = 0; i < 2; ++i)
            x->signExponent |= static_cast<uint16_t>(bytes[at++] << (8 * i));
        for (int i = 0; i < 8; ++i) x->significand |= uint64_t{bytes[at++]} << (8 * i);
    }
    return record;
}
