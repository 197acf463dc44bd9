/*
 * Turns a record into compact ASCII JSON and back. Encoding writes each part under a fixed key,
 * with null for an optional part that is absent. Decoding checks size, syntax, format and version
 * first, then takes the parts in turn through one Reader that remembers the first fault; each
 * later part is read only while there is none. The result is all or nothing: a record is handed
 * out only when every check has passed. Both directions must agree on key names, step order and
 * limits, so a key added on one side has to be added on the other.
 */
#include "record/recordjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <cmath>
#include <limits>

namespace orvel::record {

namespace {

// Indexed by the numeric value of LabStep, in stepKey as well as in both directions of the JSON,
// so the order here must follow the enum. Changing a name or its place makes records written
// earlier unreadable, since decoding compares each step's name with the entry at the same index.
constexpr const char *kStepKeys[kLabStepCount] = {"test",  "parameters", "matrixRow", "spectrumElement",
                                                   "inverseN", "product", "walk0", "walk1", "walk2", "walk3",
                                                   "walk4", "walk5", "walk6", "walk7"};
constexpr qsizetype kMaxText = 4096;
// Times and revisions pass through double on their way to and from JSON. Up to this value a double
// holds each whole number exactly; just above it, 2^53 + 1 would already round to its neighbour.
constexpr double kMaxTime = 9007199254740992.0; // 2^53

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

QJsonArray labArray(const LabArray &a)
{
    QJsonArray out;
    for (const std::int32_t v : a)
        out.append(v);
    return out;
}

QJsonObject tally(const StepTally &t)
{
    return {{"tries", t.tries}, {"triesToPass", t.triesToPass}};
}

QJsonValue run(const std::optional<ConvolutionRun> &r)
{
    // An absent run becomes null rather than a missing key, because decoding demands every key;
    // Reader::run turns the null back into an empty optional.
    if (!r)
        return QJsonValue::Null;
    return QJsonObject{{"n", r->n},
                       {"m", r->m},
                       {"seqS", labArray(r->seqS)},
                       {"seqH", labArray(r->seqH)},
                       {"specS", labArray(r->specS)},
                       {"specH", labArray(r->specH)},
                       {"specP", labArray(r->specP)},
                       {"convY", labArray(r->convY)}};
}

QJsonValue optionalInt(const std::optional<std::int32_t> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// Reads one document, remembering the first fault.
class Reader {
public:
    // Empty as long as nothing is wrong. Only the first fault is kept, so the reading methods can
    // go on with zero or empty values after it without replacing the message that names the real
    // cause.
    QString error;
    bool ok() const { return error.isEmpty(); }

    void fail(const QString &where, const QString &what)
    {
        if (error.isEmpty())
            error = where + QStringLiteral(": ") + what;
    }

    // The object has exactly these keys.
    bool keys(const QJsonObject &o, const QString &where, std::initializer_list<const char *> names)
    {
        // Compared both ways: first for keys that do not belong, then for ones that are missing.
        // After a true result, a lookup of any listed name finds a value that was really in the
        // input.
        QSet<QString> wanted;
        for (const char *n : names)
            wanted.insert(QLatin1String(n));
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!wanted.contains(it.key())) {
                // The key comes from the input and may be very long, so the message quotes at most
                // 40 characters of it.
                fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key().left(40)));
                return false;
            }
        }
        for (const QString &n : wanted) {
            if (!o.contains(n)) {
                fail(where, QStringLiteral("missing key \"%1\"").arg(n));
                return false;
            }
        }
        return true;
    }

    QJsonObject object(const QJsonValue &v, const QString &where)
    {
        // On a fault the result is an empty object, so callers ask ok() before they look at its
        // keys.
        if (!v.isObject())
            fail(where, QStringLiteral("not an object"));
        return v.toObject();
    }

    QJsonArray array(const QJsonValue &v, const QString &where, qsizetype maxSize)
    {
        if (!v.isArray()) {
            fail(where, QStringLiteral("not an array"));
            return {};
        }
        const QJsonArray a = v.toArray();
        // An oversized array is dropped whole, not cut to the limit: callers get an empty one and
        // their loops do not run.
        if (a.size() > maxSize) {
            fail(where, QStringLiteral("more than %1 entries").arg(maxSize));
            return {};
        }
        return a;
    }

    double number(const QJsonValue &v, const QString &where, double lo, double hi)
    {
        if (!v.isDouble()) {
            fail(where, QStringLiteral("not a number"));
            return 0;
        }
        const double d = v.toDouble();
        // Both bounds are included. 3 and 3.0 pass, 2.5 fails because its floor is 2. A fault
        // returns 0 even where 0 lies outside the bounds, so the result counts only while ok()
        // holds.
        if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) {
            fail(where, QStringLiteral("not a whole number within %1..%2").arg(lo, 0, 'g', 17).arg(hi, 0, 'g', 17));
            return 0;
        }
        return d;
    }

    std::int32_t int32(const QJsonValue &v, const QString &where)
    {
        // Both limits of a 32-bit integer are exact as doubles, so whatever number() lets through
        // fits the cast.
        return static_cast<std::int32_t>(
            number(v, where, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    int count(const QJsonValue &v, const QString &where)
    {
        return static_cast<int>(number(v, where, 0, std::numeric_limits<int>::max()));
    }

    std::int64_t time(const QJsonValue &v, const QString &where)
    {
        return static_cast<std::int64_t>(number(v, where, 0, kMaxTime));
    }

    std::optional<std::int32_t> optionalInt32(const QJsonValue &v, const QString &where)
    {
        // Null means no value and is no fault; anything else has to be a whole number in range.
        if (v.isNull())
            return std::nullopt;
        return int32(v, where);
    }

    bool boolean(const QJsonValue &v, const QString &where)
    {
        if (!v.isBool())
            fail(where, QStringLiteral("not true or false"));
        return v.toBool();
    }

    std::string string(const QJsonValue &v, const QString &where, qsizetype maxChars = kMaxText)
    {
        if (!v.isString()) {
            fail(where, QStringLiteral("not a string"));
            return {};
        }
        const QString s = v.toString();
        // The limit counts UTF-16 units, while the string returned is UTF-8 and may have more
        // bytes: 400 Cyrillic letters pass a limit of 400 and become 800 bytes.
        if (s.size() > maxChars) {
            fail(where, QStringLiteral("longer than %1 characters").arg(maxChars));
            return {};
        }
        return s.toStdString();
    }

    LabArray labArray(const QJsonValue &v, const QString &where)
    {
        LabArray out{};
        const QJsonArray a = array(v, where, kLabArraySize);
        // array() has already refused too many entries, so this catches too few. The entries stay
        // zero from the first fault on.
        if (ok() && a.size() != kLabArraySize)
            fail(where, QStringLiteral("not %1 entries").arg(kLabArraySize));
        for (qsizetype i = 0; ok() && i < a.size(); ++i)
            out[static_cast<std::size_t>(i)] = int32(a[i], where);
        return out;
    }

    StepTally tally(const QJsonValue &v, const QString &where)
    {
        const QJsonObject o = object(v, where);
        StepTally t;
        if (!ok() || !keys(o, where, {"tries", "triesToPass"}))
            return t;
        t.tries = count(o["tries"], where + QStringLiteral(".tries"));
        t.triesToPass = count(o["triesToPass"], where + QStringLiteral(".triesToPass"));
        // Equal numbers are allowed: tries 3 with triesToPass 3 passes, tries 2 with triesToPass 3
        // is refused. Asked only while there is no fault, as the zeros returned after one would
        // compare without meaning.
        if (ok() && t.triesToPass > t.tries)
            fail(where, QStringLiteral("passed after more tries than it had"));
        return t;
    }

    std::optional<ConvolutionRun> run(const QJsonValue &v, const QString &where)
    {
        if (v.isNull())
            return std::nullopt;
        const QJsonObject o = object(v, where);
        ConvolutionRun r;
        // After a fault this returns a run with its default values instead of nothing. That does
        // no harm, because the remembered error keeps the whole record from being handed out.
        if (!ok() || !keys(o, where, {"n", "m", "seqS", "seqH", "specS", "specH", "specP", "convY"}))
            return r;
        // Unlike m, which may be any 32-bit value, n has to lie within 0..kMaxN.
        r.n = static_cast<std::int32_t>(number(o["n"], where + QStringLiteral(".n"), 0, kMaxN));
        r.m = int32(o["m"], where + QStringLiteral(".m"));
        r.seqS = labArray(o["seqS"], where + QStringLiteral(".seqS"));
        r.seqH = labArray(o["seqH"], where + QStringLiteral(".seqH"));
        r.specS = labArray(o["specS"], where + QStringLiteral(".specS"));
        r.specH = labArray(o["specH"], where + QStringLiteral(".specH"));
        r.specP = labArray(o["specP"], where + QStringLiteral(".specP"));
        r.convY = labArray(o["convY"], where + QStringLiteral(".convY"));
        return r;
    }
};

// The JSON with every character beyond ASCII written as \uXXXX (UTF-16
// units): PDF readers hand metadata on in encodings of their own, and ASCII
// comes through them all unchanged. Outside strings JSON has no such
// characters, so the escapes land only inside strings.
QByteArray asciiOnly(const QByteArray &json)
{
    QByteArray out;
    out.reserve(json.size());
    for (const QChar unit : QString::fromUtf8(json)) {
        if (unit.unicode() < 0x80) {
            out.append(static_cast<char>(unit.unicode()));
        } else {
            out.append("\\u");
            // The escape needs exactly four digits, so short numbers are padded: U+00E9 gives
            // "e9", then "00e9".
            out.append(QByteArray::number(unit.unicode(), 16).rightJustified(4, '0'));
        }
    }
    return out;
}

} // namespace

const char *stepKey(LabStep step)
{
    return kStepKeys[static_cast<int>(step)];
}

QByteArray encodeRecord(const RecordDocument &d)
{
    // The "seal" key only names the method or "none"; no seal is computed here. It follows
    // d.sealed alone, while the class part follows the identity. Decoding refuses a record in
    // which the two disagree, so sealed must be set exactly when there is an identity.
    const SessionFacts &f = d.facts;
    const LabRecordContents &lab = d.lab;
    QJsonObject root{{"format", kFormatName},
                     {"version", kFormatVersion},
                     {"session", text(f.sessionId)},
                     {"program", text(f.program)},
                     {"started", static_cast<double>(f.started)},
                     {"language", d.language == Language::English ? "en" : "ru"},
                     {"student", text(d.student)},
                     {"group", text(d.group)},
                     {"seal", d.sealed ? "hmac-sha256" : "none"}};
    if (f.identity) {
        const Variant &v = f.identity->variant;
        root["class"] = QJsonObject{{"course", text(f.course)},
                                    {"assignment", text(f.assignment)},
                                    {"variantTable", text(f.variantTable)},
                                    {"convolutionRequired", f.convolutionRequired},
                                    {"student", text(f.identity->student)},
                                    {"group", text(f.identity->group)},
                                    {"variant", QJsonObject{{"number", v.number}, {"a", v.a}, {"n", v.n}, {"m", v.m}}}};
    } else {
        root["class"] = QJsonValue::Null;
    }
    QJsonArray saves;
    // Decoding accepts at most kMaxSavesKept entries, so the list must be within that for the
    // record to be read again.
    for (const SaveEntry &s : f.saves)
        saves.append(QJsonObject{{"at", static_cast<double>(s.at)},
                                 {"file", text(s.file)},
                                 {"revision", static_cast<double>(s.revision)}});
    root["saves"] = saves;

    QJsonArray steps;
    // Tallies and times are parallel arrays; each index yields one object that joins the two under
    // the step's name. Steps never tried are written too, because decoding expects all of them.
    for (int i = 0; i < kLabStepCount; ++i) {
        const StepTally &t = lab.tallies[static_cast<std::size_t>(i)];
        const StepTimes &w = lab.times[static_cast<std::size_t>(i)];
        steps.append(QJsonObject{{"step", kStepKeys[i]},
                                 {"tries", t.tries},
                                 {"triesToPass", t.triesToPass},
                                 {"first", static_cast<double>(w.first)},
                                 {"passed", static_cast<double>(w.passed)},
                                 {"last", static_cast<double>(w.last)}});
    }
    root["steps"] = steps;
    QJsonArray wrong;
    for (const int w : lab.testWrongAnswers)
        wrong.append(w);
    root["testWrongAnswers"] = wrong;
    if (lab.parameters) {
        const AcceptedParameters &p = *lab.parameters;
        root["parameters"] = QJsonObject{{"a", p.a}, {"n", p.n}, {"m", p.m}, {"invN", p.invN}, {"powA", labArray(p.powA)}};
    } else {
        root["parameters"] = QJsonValue::Null;
    }
    QJsonArray rejected;
    // The numbers and the texts of the same three parameters are kept side by side, each under its
    // own key, so neither has to be derived from the other on reading.
    for (const RejectedParameters &r : lab.rejected) {
        QJsonArray reasons;
        for (const std::string &s : r.reasons)
            reasons.append(text(s));
        rejected.append(QJsonObject{{"a", r.a},
                                    {"n", r.n},
                                    {"m", r.m},
                                    {"reasons", reasons},
                                    {"aText", text(r.aText)},
                                    {"nText", text(r.nText)},
                                    {"mText", text(r.mText)},
                                    {"typed", r.typed},
                                    {"stopped", r.stopped}});
    }
    root["rejected"] = rejected;
    root["spectrum"] = QJsonObject{{"index", optionalInt(lab.askedIndex)}, {"value", optionalInt(lab.askedValue)}};
    // Index 0 is "automatic" and index 1 "twoSequences", for the runs as well as for the product
    // tallies below. Decoding uses the same pairing.
    root["runs"] = QJsonObject{{"automatic", run(lab.runs[0])}, {"twoSequences", run(lab.runs[1])}};
    root["product"] = QJsonObject{{"automatic", tally(lab.productTallies[0])},
                                  {"twoSequences", tally(lab.productTallies[1])}};
    QJsonArray walk;
    for (const std::optional<FastRow> &row : lab.walkRows) {
        // A missing row leaves a null in its place, so the rows after it keep their index.
        if (!row) {
            walk.append(QJsonValue::Null);
            continue;
        }
        QJsonArray cells;
        for (const std::string &cell : *row)
            cells.append(text(cell));
        walk.append(cells);
    }
    root["walk"] = walk;
    // Escaping comes last, on the finished text, because QJsonDocument writes characters beyond
    // ASCII as plain UTF-8.
    return asciiOnly(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

DecodedRecord decodeRecord(const QByteArray &json)
{
    DecodedRecord out;
    // Checked before parsing, so that an oversized input costs no parsing time or memory.
    if (json.size() > kMaxRecordBytes) {
        out.error = QStringLiteral("record: larger than %1 bytes").arg(kMaxRecordBytes);
        return out;
    }
    QJsonParseError parseError{};
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON is not enough: an array at the top parses without error and is still refused.
    if (parseError.error != QJsonParseError::NoError || !parsed.isObject()) {
        out.error = QStringLiteral("record: not a JSON object (%1)").arg(parseError.errorString());
        return out;
    }
    const QJsonObject root = parsed.object();
    Reader r;
    // Comes before the check of the keys, so that a record of another version is reported as such
    // and not as one with an unknown or missing key. An absent format or version compares unequal
    // and ends here too.
    if (root.value("format") != QLatin1String(kFormatName) || root.value("version") != kFormatVersion) {
        out.error = QStringLiteral("record: not a version %1 record").arg(kFormatVersion);
        return out;
    }
    RecordDocument d;
    // When the keys do not match, this block is skipped and the error it leaves makes every later
    // block skip as well.
    if (r.keys(root, QStringLiteral("record"),
               {"format", "version", "session", "program", "started", "language", "student", "group", "seal", "class",
                "saves", "steps", "testWrongAnswers", "parameters", "rejected", "spectrum", "runs", "product",
                "walk"})) {
        d.facts.sessionId = r.string(root["session"], QStringLiteral("session"), 32);
        // The length limit alone would let a shorter or differently written text through, so the
        // form is checked as well, but only on a string that was read without fault.
        if (r.ok() && !isSessionId(d.facts.sessionId))
            r.fail(QStringLiteral("session"), QStringLiteral("not 32 lowercase hexadecimal digits"));
        d.facts.program = r.string(root["program"], QStringLiteral("program"), 64);
        d.facts.started = r.time(root["started"], QStringLiteral("started"));
        const std::string language = r.string(root["language"], QStringLiteral("language"), 2);
        if (r.ok() && language != "ru" && language != "en")
            r.fail(QStringLiteral("language"), QStringLiteral("neither ru nor en"));
        // Anything other than "en" ends as Russian here; a value that is neither has already left
        // an error, so that choice never gets out.
        d.language = language == "en" ? Language::English : Language::Russian;
        d.student = r.string(root["student"], QStringLiteral("student"), 400);
        d.group = r.string(root["group"], QStringLiteral("group"), 400);
        const std::string seal = r.string(root["seal"], QStringLiteral("seal"), 16);
        if (r.ok() && seal != "none" && seal != "hmac-sha256")
            r.fail(QStringLiteral("seal"), QStringLiteral("neither none nor hmac-sha256"));
        d.sealed = seal == "hmac-sha256";
    }
    // A null class is valid and leaves the identity empty, together with the other facts of this
    // block at their defaults.
    if (r.ok() && !root["class"].isNull()) {
        const QString where = QStringLiteral("class");
        const QJsonObject c = r.object(root["class"], where);
        if (r.ok() && r.keys(c, where, {"course", "assignment", "variantTable", "convolutionRequired", "student", "group", "variant"})) {
            d.facts.course = r.string(c["course"], where + QStringLiteral(".course"), 400);
            d.facts.assignment = r.string(c["assignment"], where + QStringLiteral(".assignment"), 400);
            d.facts.variantTable = r.string(c["variantTable"], where + QStringLiteral(".variantTable"), 16);
            if (r.ok() && d.facts.variantTable != "manual" && d.facts.variantTable != "own")
                r.fail(where, QStringLiteral("variantTable neither manual nor own"));
            d.facts.convolutionRequired = r.boolean(c["convolutionRequired"], where + QStringLiteral(".convolutionRequired"));
            ClassIdentity id;
            id.student = r.string(c["student"], where + QStringLiteral(".student"), 400);
            id.group = r.string(c["group"], where + QStringLiteral(".group"), 400);
            const QJsonObject v = r.object(c["variant"], where + QStringLiteral(".variant"));
            if (r.ok() && r.keys(v, where + QStringLiteral(".variant"), {"number", "a", "n", "m"})) {
                // Variant numbers start at 1, so a 0 is refused here, while a, n and m may be any
                // 32-bit values.
                id.variant.number = static_cast<int>(r.number(v["number"], where + QStringLiteral(".variant.number"), 1, 99999));
                id.variant.a = r.int32(v["a"], where + QStringLiteral(".variant.a"));
                id.variant.n = r.int32(v["n"], where + QStringLiteral(".variant.n"));
                id.variant.m = r.int32(v["m"], where + QStringLiteral(".variant.m"));
            }
            d.facts.identity = id;
        }
    }
    // Two of the four combinations pass: sealed with a class, and neither. "hmac-sha256" with a
    // null class fails, and so does "none" with a class.
    if (r.ok() && d.sealed != d.facts.identity.has_value())
        r.fail(QStringLiteral("seal"), QStringLiteral("a seal goes with class mode, and only with it"));
    if (r.ok()) {
        const QJsonArray saves = r.array(root["saves"], QStringLiteral("saves"), kMaxSavesKept);
        for (qsizetype i = 0; r.ok() && i < saves.size(); ++i) {
            const QString where = QStringLiteral("saves[%1]").arg(i);
            const QJsonObject s = r.object(saves[i], where);
            // Leaving the loop needs no further handling, as the failed check has already recorded
            // its error.
            if (!r.ok() || !r.keys(s, where, {"at", "file", "revision"}))
                break;
            SaveEntry e;
            e.at = r.time(s["at"], where + QStringLiteral(".at"));
            e.file = r.string(s["file"], where + QStringLiteral(".file"), 1024);
            // Held to 2^53 although the field has 64 bits, because a larger revision could have
            // been rounded in the JSON number.
            e.revision = static_cast<std::uint64_t>(r.number(s["revision"], where + QStringLiteral(".revision"), 0, kMaxTime));
            d.facts.saves.push_back(std::move(e));
        }
    }
    if (r.ok()) {
        const QJsonArray steps = r.array(root["steps"], QStringLiteral("steps"), kLabStepCount);
        // More steps than expected are refused by array(); this refuses fewer, so that every tally
        // and time is set from the input.
        if (r.ok() && steps.size() != kLabStepCount)
            r.fail(QStringLiteral("steps"), QStringLiteral("not %1 steps").arg(kLabStepCount));
        for (qsizetype i = 0; r.ok() && i < steps.size(); ++i) {
            const QString where = QStringLiteral("steps[%1]").arg(i);
            const QJsonObject s = r.object(steps[i], where);
            if (!r.ok() || !r.keys(s, where, {"step", "tries", "triesToPass", "first", "passed", "last"}))
                break;
            // The position decides which step an entry belongs to and the name must confirm it:
            // steps[0] has to be "test" and steps[1] "parameters". The same entries in another
            // order are refused, not sorted.
            if (s["step"] != QLatin1String(kStepKeys[i]))
                r.fail(where, QStringLiteral("not the step \"%1\"").arg(QLatin1String(kStepKeys[i])));
            const auto k = static_cast<std::size_t>(i);
            // tally() insists on an object with exactly two keys, so one is made from the step's
            // six. Passing the same path keeps messages pointing at the input, for example
            // "steps[2].tries".
            d.lab.tallies[k] = r.tally(QJsonObject{{"tries", s["tries"]}, {"triesToPass", s["triesToPass"]}}, where);
            d.lab.times[k].first = r.time(s["first"], where + QStringLiteral(".first"));
            d.lab.times[k].passed = r.time(s["passed"], where + QStringLiteral(".passed"));
            d.lab.times[k].last = r.time(s["last"], where + QStringLiteral(".last"));
        }
    }
    if (r.ok()) {
        const QJsonArray wrong = r.array(root["testWrongAnswers"], QStringLiteral("testWrongAnswers"),
                                         static_cast<qsizetype>(LabRecord::kMaxTestAttemptsKept));
        // Every entry is reported under the same path, so a message here does not tell which index
        // was wrong.
        for (qsizetype i = 0; r.ok() && i < wrong.size(); ++i)
            d.lab.testWrongAnswers.push_back(r.count(wrong[i], QStringLiteral("testWrongAnswers")));
    }
    // Null stands for no accepted parameters and leaves the optional empty.
    if (r.ok() && !root["parameters"].isNull()) {
        const QString where = QStringLiteral("parameters");
        const QJsonObject p = r.object(root["parameters"], where);
        if (r.ok() && r.keys(p, where, {"a", "n", "m", "invN", "powA"})) {
            AcceptedParameters a;
            a.a = r.int32(p["a"], where + QStringLiteral(".a"));
            a.n = r.int32(p["n"], where + QStringLiteral(".n"));
            a.m = r.int32(p["m"], where + QStringLiteral(".m"));
            a.invN = r.int32(p["invN"], where + QStringLiteral(".invN"));
            a.powA = r.labArray(p["powA"], where + QStringLiteral(".powA"));
            d.lab.parameters = a;
        }
    }
    if (r.ok()) {
        const QJsonArray rejected =
            r.array(root["rejected"], QStringLiteral("rejected"), static_cast<qsizetype>(LabRecord::kMaxRejectedKept));
        for (qsizetype i = 0; r.ok() && i < rejected.size(); ++i) {
            const QString where = QStringLiteral("rejected[%1]").arg(i);
            const QJsonObject o = r.object(rejected[i], where);
            if (!r.ok() || !r.keys(o, where, {"a", "n", "m", "reasons", "aText", "nText", "mText", "typed", "stopped"}))
                break;
            RejectedParameters p;
            p.a = r.int32(o["a"], where + QStringLiteral(".a"));
            p.n = r.int32(o["n"], where + QStringLiteral(".n"));
            p.m = r.int32(o["m"], where + QStringLiteral(".m"));
            // The limits multiply: up to 8 reasons of 400 characters for each rejected entry.
            const QJsonArray reasons = r.array(o["reasons"], where + QStringLiteral(".reasons"), 8);
            for (qsizetype k = 0; r.ok() && k < reasons.size(); ++k)
                p.reasons.push_back(r.string(reasons[k], where + QStringLiteral(".reasons"), 400));
            p.aText = r.string(o["aText"], where + QStringLiteral(".aText"), kMaxTypedParameterBytes);
            p.nText = r.string(o["nText"], where + QStringLiteral(".nText"), kMaxTypedParameterBytes);
            p.mText = r.string(o["mText"], where + QStringLiteral(".mText"), kMaxTypedParameterBytes);
            p.typed = r.boolean(o["typed"], where + QStringLiteral(".typed"));
            p.stopped = r.boolean(o["stopped"], where + QStringLiteral(".stopped"));
            d.lab.rejected.push_back(std::move(p));
        }
    }
    if (r.ok()) {
        const QJsonObject s = r.object(root["spectrum"], QStringLiteral("spectrum"));
        if (r.ok() && r.keys(s, QStringLiteral("spectrum"), {"index", "value"})) {
            // Index and value are read independently, so either may be null while the other is
            // set.
            d.lab.askedIndex = r.optionalInt32(s["index"], QStringLiteral("spectrum.index"));
            d.lab.askedValue = r.optionalInt32(s["value"], QStringLiteral("spectrum.value"));
        }
    }
    if (r.ok()) {
        const QJsonObject runs = r.object(root["runs"], QStringLiteral("runs"));
        if (r.ok() && r.keys(runs, QStringLiteral("runs"), {"automatic", "twoSequences"})) {
            // A null run passes and leaves its slot empty, but both keys must be there.
            d.lab.runs[0] = r.run(runs["automatic"], QStringLiteral("runs.automatic"));
            d.lab.runs[1] = r.run(runs["twoSequences"], QStringLiteral("runs.twoSequences"));
        }
    }
    if (r.ok()) {
        const QJsonObject product = r.object(root["product"], QStringLiteral("product"));
        if (r.ok() && r.keys(product, QStringLiteral("product"), {"automatic", "twoSequences"})) {
            d.lab.productTallies[0] = r.tally(product["automatic"], QStringLiteral("product.automatic"));
            d.lab.productTallies[1] = r.tally(product["twoSequences"], QStringLiteral("product.twoSequences"));
        }
    }
    if (r.ok()) {
        const QJsonArray walk = r.array(root["walk"], QStringLiteral("walk"), 8);
        // Together with the limit given to array() this demands exactly 8 entries, so the index
        // below stays within the rows.
        if (r.ok() && walk.size() != 8)
            r.fail(QStringLiteral("walk"), QStringLiteral("not 8 rows"));
        for (qsizetype i = 0; r.ok() && i < walk.size(); ++i) {
            // The row stays an empty optional at its own index, which is how encoding's null comes
            // back.
            if (walk[i].isNull())
                continue;
            const QString where = QStringLiteral("walk[%1]").arg(i);
            const QJsonArray cells = r.array(walk[i], where, kFastLength);
            // A row is either null or complete: a shorter one is refused here and a longer one by
            // array(), so a partly filled row never gets out.
            if (r.ok() && cells.size() != kFastLength)
                r.fail(where, QStringLiteral("not %1 cells").arg(kFastLength));
            FastRow row;
            for (qsizetype k = 0; r.ok() && k < cells.size(); ++k)
                row[static_cast<std::size_t>(k)] = r.string(cells[k], where, 256);
            d.lab.walkRows[static_cast<std::size_t>(i)] = row;
        }
    }
    // The one place where the Reader's fault becomes the result. A text in place of a number in
    // the third step reads "record: steps[2].tries: not a number", and the half-filled document is
    // dropped.
    if (!r.ok()) {
        out.error = QStringLiteral("record: ") + r.error;
        return out;
    }
    out.record = std::move(d);
    return out;
}

} // namespace orvel::record
