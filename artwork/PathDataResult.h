#pragma once
// What reading a text of SVG path data came to. The geometry of every command read whole before
// a fault stays in the path; reading stops at the fault, and `offset` is the byte it stopped at
// (the text's length when the text ended too early).

#include <cstddef>

struct PathDataResult
{
    enum Fault {
        kNone,
        // The first command is not M or m.
        kNoMoveFirst,
        // A byte that is neither a command letter, a number nor a separator where one may stand.
        kUnexpectedCharacter,
        // A command, or a comma, is not followed by the numbers it needs.
        kNumberExpected,
        // An arc's large-arc or sweep flag is neither 0 nor 1.
        kBadArcFlag,
        // A number beyond double precision.
        kNumberOutOfRange,
        // A point that double precision cannot hold, reached by adding relative coordinates.
        kCoordinateOutOfRange,
    };

    Fault fault = kNone;
    std::size_t offset = 0;

    explicit operator bool() const { return fault == kNone; }
    // The fault in words, for logs and test messages.
    const char* why() const;
};
