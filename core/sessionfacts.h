// What a run of the program knows besides the lab record: its random id, the
// program's version, when it started, every save of the report, and in class
// mode the assignment, the student's fixed identity and variant.
#pragma once

#include "core/labstate.h"
#include "core/language.h"
#include "core/params.h"
#include "core/variants.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel {

// Who does the lab in class mode, fixed for the session once given.
struct ClassIdentity {
    std::string student, group;
    Variant variant{0, 0, 0, 0};
    bool operator==(const ClassIdentity &o) const
    {
        return student == o.student && group == o.group && variant.number == o.variant.number
               && variant.a == o.variant.a && variant.n == o.variant.n && variant.m == o.variant.m;
    }
};

// One report written in this session.
struct SaveEntry {
    std::int64_t at = 0;        // milliseconds since 1970 (UTC)
    std::string file;           // the file's name, without its folder
    std::uint64_t revision = 0; // the record's revision it shows
    bool operator==(const SaveEntry &) const = default;
};

struct SessionFacts {
    std::string sessionId;      // 32 lowercase hexadecimal digits (128 bits)
    std::string program;        // the program's version
    std::int64_t started = 0;   // milliseconds since 1970 (UTC)
    // Class mode only: the assignment as the class file names it.
    std::string course, assignment;
    std::string variantTable;   // "manual" or "own"; empty outside class mode
    bool convolutionRequired = false;
    std::optional<ClassIdentity> identity;
    std::vector<SaveEntry> saves;
    bool operator==(const SessionFacts &) const = default;
};

// Saves kept in the record; later ones are still counted by their number.
inline constexpr std::size_t kMaxSavesKept = 100;

// A fresh session id from two draws of a 64-bit random source.
std::string newSessionId(const std::function<std::uint64_t()> &random64);
// Whether the text is a session id as newSessionId makes them.
bool isSessionId(const std::string &text);

// In class mode, the parameter check also wants the N and M of the student's
// variant: a mismatch adds its line and refuses the set. Does nothing outside
// class mode.
void checkVariant(const SessionFacts &facts, const LabState &lab, Language lang, ParamDecision &decision);
// "Параметры не совпадают с вариантом 17: N = 8, M = 257." or its English.
std::string variantMismatchLine(const Variant &variant, Language lang);

// The lines the report's first page adds for this session: the assignment
// and variant in class mode, and which save of the session the report is
// when it is not the first (saveNumber counts from 1).
std::vector<std::string> sessionTitleLines(const SessionFacts &facts, std::size_t saveNumber, Language lang);

} // namespace orvel
