/*
 * Turns a reason, a file path and a few details into the HTML page the document pane shows, and
 * builds the paragraph put on top of a page that lacks some of its pictures. The wording sits in
 * one constant table indexed by the reason's number, and a compile-time check ties the table to
 * the enum. note() translates a row, wraps it in the sentence its frame calls for, and only then
 * fills in the escaped path and details. limitNote() and pathReason() map the checker's results to
 * reasons, and sizeText() words byte counts. No state is kept between calls, so they may come in
 * any order.
 */
#include "viewer/documentnotes.h"

#include <QCoreApplication>
#include <QDir>

#include <cstddef>
#include <iterator>

namespace orvel::ui::notes {

using orvel::doc::HtmlProblem;
using orvel::doc::PathVerdict;
using orvel::doc::ResourceKind;

namespace {

// The notes' texts in the program's language.
QString translated(const char *text)
{
    // The context string must match the one in the QT_TRANSLATE_NOOP marks, or the lookup misses.
    // The table holds untranslated literals, so the language is chosen on each call, not when the
    // table is built; a text with no translation comes back as the Russian source.
    return QCoreApplication::translate("DocumentNotes", text);
}

// How the text of a reason stands in its note.
enum class Frame {
    Plain,      // the text as it is
    SaveAsHtml, // the text, then the advice to save the document as HTML
    Simplify,   // "In the file <path> <text>. Simplify the document."
    Picture,    // "The picture <reference> in the file <path> is not shown: <text>", then the rule for pictures
    PictureLimit, // the same without the rule: the picture broke a size limit, not the rule
};

// A plain aggregate of literals, so that the whole table can be constexpr and checked by the
// compiler. sheetText comes last with a default, which lets rows without a separate wording for
// style sheets leave it out.
struct NoteText {
    // Read only by the compile-time order check; note() finds a row by its position, not by this
    // field.
    Reason reason;
    Frame frame;
    // Goes into the page as it is: note() neither fills placeholders in it nor escapes it, so a
    // title or its translation must hold no %n and no stray markup characters.
    const char *title;
    // %1 is the file's path; %2, %3... the details the note is given, in order.
    const char *text;
    // The text for a style sheet, where it differs from the picture's.
    const char *sheetText = nullptr;
};

// Titles that several rows share are marked for translation once, here. The macro yields the bare
// literal, so rows can use the constant directly, and note() translates it like any other title.
constexpr const char *kUnreadable = QT_TRANSLATE_NOOP("DocumentNotes", "Документ не удаётся прочитать");
constexpr const char *kUnsupported = QT_TRANSLATE_NOOP("DocumentNotes", "Формат документа не поддерживается");
constexpr const char *kTooComplex = QT_TRANSLATE_NOOP("DocumentNotes", "Документ слишком сложен для показа");
constexpr const char *kPicture = QT_TRANSLATE_NOOP("DocumentNotes", "Рисунок документа нельзя показать");
constexpr const char *kNotConverted =
    QT_TRANSLATE_NOOP("DocumentNotes", "Документ Word 97–2003 не удалось преобразовать");

// A row's position must equal the number of its reason. The wording must also suit its frame:
// Simplify texts are a lower-case phrase with no full stop, since the frame supplies the start and
// the end of the sentence, while the Picture and SaveAsHtml texts end with a full stop because
// another sentence may follow. In picture rows %2 is the reference, used by the frame's opening
// words, so the row's own figures start at %3: for PictureTooManyPixels, width is %3, height %4
// and the allowed millions %5.
constexpr NoteText kNotes[] = {
    {Reason::Missing, Frame::Plain, QT_TRANSLATE_NOOP("DocumentNotes", "Документ не найден"),
     QT_TRANSLATE_NOOP("DocumentNotes", "Нет файла «%1». Положите документ в папку, из которой запущена программа.")},
    {Reason::Unreadable, Frame::Plain, kUnreadable,
     QT_TRANSLATE_NOOP("DocumentNotes",
                       "Файл «%1» есть, но прочитать его не удалось (нет прав на чтение или файл повреждён).")},
    {Reason::Loop, Frame::Plain, kUnreadable,
     QT_TRANSLATE_NOOP("DocumentNotes",
                       "Файл «%1» — ссылка, которая ведёт по кругу сама на себя. Положите в папку программы сам "
                       "документ.")},
    {Reason::NotRegular, Frame::Plain, kUnreadable,
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "«%1» — не обычный файл (папка, устройство или канал). Документ должен быть обычным файлом в папке "
         "программы.")},
    {Reason::Outside, Frame::Plain, kUnreadable,
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "Файл «%1» — ссылка на файл вне папки с документами. Документы читаются только из папки программы; "
         "положите в неё сам файл.")},
    {Reason::TooLarge, Frame::Plain, QT_TRANSLATE_NOOP("DocumentNotes", "Документ слишком велик"),
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "Файл «%1» занимает %2, а показываются документы не больше %3. Разделите документ на части или уберите "
         "из него лишнее.")},
    {Reason::Empty, Frame::Plain, QT_TRANSLATE_NOOP("DocumentNotes", "Документ пуст"),
     QT_TRANSLATE_NOOP("DocumentNotes", "Файл «%1» не содержит текста.")},
    {Reason::Docx, Frame::Plain, kUnsupported,
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "Файл «%1» сохранён в формате Word 2007 и новее (DOCX) или в другом архиве (например, ODT). Сохраните "
         "его как веб-страницу (HTML) или как документ Word 97–2003 под тем же именем.")},
    {Reason::Rtf, Frame::Plain, kUnsupported,
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "Файл «%1» сохранён в формате RTF. Сохраните его как веб-страницу (HTML) или как документ Word 97–2003 "
         "под тем же именем.")},
    {Reason::Pdf, Frame::SaveAsHtml, kUnsupported, QT_TRANSLATE_NOOP("DocumentNotes", "Файл «%1» — документ PDF.")},
    {Reason::Binary, Frame::SaveAsHtml, kUnsupported,
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "Файл «%1» содержит двоичные данные: это не текст, не веб-страница и не документ Word 97–2003.")},

    {Reason::TooDeep, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "элементы разметки вложены друг в друга глубже %2 уровней")},
    {Reason::BlocksTooDeep, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "таблицы, списки, цитаты и блоки вложены друг в друга глубже %2 уровней")},
    {Reason::TablesTooDeep, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "таблицы вложены друг в друга глубже %2 уровней")},
    {Reason::TableTooLarge, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "таблица со вложенными в неё таблицами больше допустимого (%2 единиц, где каждый уровень вложенности "
         "удваивает вес ячейки)")},
    {Reason::ParagraphTooLong, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "один абзац длиннее %2")},
    {Reason::TooManyResources, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "ссылок на рисунки больше %2")},
    {Reason::TooManyAnchors, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "закладок (якорей ссылок) больше %2")},
    {Reason::TooManyLinks, Frame::Simplify, kTooComplex, QT_TRANSLATE_NOOP("DocumentNotes", "ссылок больше %2")},
    {Reason::TooManyFormats, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "разных оформлений текста (стилей, классов, цветов и шрифтов) больше %2")},
    {Reason::TooManyBlocks, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes",
                       "абзацев, заголовков, пунктов списков, строк и ячеек таблиц и разрывов строк вместе больше %2")},
    {Reason::TooManyParagraphPictures, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "в одном абзаце больше %2 рисунков")},
    {Reason::TooManyPictures, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "рисунков больше %2")},
    {Reason::TooManyStyleRules, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "правил оформления (CSS) в документе и его таблицах стилей больше %2")},
    {Reason::StyleTooComplex, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes",
                       "правил оформления (CSS), умноженных на число элементов разметки, к которым они "
                       "применяются, больше %2")},
    {Reason::TooManyMarks, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "на одном знаке больше %2 диакритических знаков (ударений и т. п.)")},
    {Reason::RunTooLong, Frame::Simplify, kTooComplex,
     QT_TRANSLATE_NOOP("DocumentNotes", "есть текст длиннее %2 знаков без единого пробела")},

    {Reason::PictureAbsolute, Frame::Picture, kPicture, QT_TRANSLATE_NOOP("DocumentNotes", "путь к нему абсолютный.")},
    {Reason::PictureParent, Frame::Picture, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "путь к нему выходит из папки («..»).")},
    {Reason::PictureHost, Frame::Picture, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "путь к нему указывает на другой компьютер.")},
    {Reason::PictureScheme, Frame::Picture, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "это адрес, а не путь к файлу.")},
    {Reason::PictureBadPath, Frame::Picture, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "путь к нему записан неверно.")},
    {Reason::PictureNotRegular, Frame::Picture, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "это не обычный файл (устройство, канал или папка).")},
    {Reason::PictureOutside, Frame::Picture, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "это ссылка на файл вне папки документа.")},
    {Reason::PictureTooLarge, Frame::PictureLimit, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "файл занимает %3, а рисунок может занимать не больше %4."),
     QT_TRANSLATE_NOOP("DocumentNotes", "файл занимает %3, а таблица стилей может занимать не больше %4.")},
    {Reason::PicturesTooLarge, Frame::PictureLimit, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "рисунки документа вместе занимают больше %3."),
     QT_TRANSLATE_NOOP("DocumentNotes", "рисунки и таблицы стилей документа вместе занимают больше %3.")},
    {Reason::PictureTooManyPixels, Frame::PictureLimit, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "в нём %3 × %4 точек, а рисунок может иметь не больше %5 млн точек.")},
    {Reason::PicturesTooManyPixels, Frame::PictureLimit, kPicture,
     QT_TRANSLATE_NOOP("DocumentNotes", "все рисунки документа вместе имели бы больше %3 млн точек.")},

    {Reason::Converting, Frame::Plain, QT_TRANSLATE_NOOP("DocumentNotes", "Документ открывается…"),
     QT_TRANSLATE_NOOP("DocumentNotes", "Файл «%1» в формате Word 97–2003 преобразуется для показа.")},
    {Reason::NoConverter, Frame::Plain, QT_TRANSLATE_NOOP("DocumentNotes", "Документ Word 97–2003 нельзя показать"),
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "Файл «%1» сохранён в формате Word 97–2003, а программа преобразования %2 (пакет wv) не найдена. "
         "Установите её или сохраните документ как веб-страницу (HTML) под тем же именем.")},
    {Reason::NoTemporaryFolder, Frame::Plain,
     QT_TRANSLATE_NOOP("DocumentNotes", "Документ Word 97–2003 нельзя показать"),
     QT_TRANSLATE_NOOP(
         "DocumentNotes",
         "Файл «%1» сохранён в формате Word 97–2003; чтобы его показать, программа преобразует его во временной "
         "папке «%2», но записать в неё не удалось (нет прав на запись или нет места на диске). Укажите доступную "
         "для записи папку в переменной окружения TMPDIR или сохраните документ как веб-страницу (HTML) под тем же "
         "именем.")},
    {Reason::ConversionFailed, Frame::SaveAsHtml, kNotConverted,
     QT_TRANSLATE_NOOP("DocumentNotes", "Программа %2 не смогла преобразовать файл «%1».")},
    {Reason::ConvertedEmpty, Frame::SaveAsHtml,
     QT_TRANSLATE_NOOP("DocumentNotes", "Документ Word 97–2003 пуст после преобразования"),
     QT_TRANSLATE_NOOP("DocumentNotes",
                       "Программа %2 преобразовала файл «%1», но текста в нём не нашлось: файл, вероятно, обрезан или "
                       "повреждён.")},
    {Reason::ConversionTimedOut, Frame::SaveAsHtml, kNotConverted,
     QT_TRANSLATE_NOOP("DocumentNotes", "Программа %2 не успела преобразовать файл «%1» за %3 с и была остановлена.")},
};

// Every reason has its row, in the order of the reasons.
constexpr bool notesInReasonOrder() {
    // A swapped, missing or repeated row shifts a reason away from its index and fails here.
    // Without this check note() would quietly show the text of another reason.
    for (std::size_t i = 0; i < std::size(kNotes); ++i)
        if (static_cast<std::size_t>(kNotes[i].reason) != i)
            return false;
    // Catches rows missing at the end, which the loop can't see. It relies on ConversionTimedOut
    // being the last enumerator: a reason added after it must take its place here, or the table
    // could be one row short and still pass.
    return std::size(kNotes) == static_cast<std::size_t>(Reason::ConversionTimedOut) + 1;
}
static_assert(notesInReasonOrder(), "kNotes must hold one row per Reason, in order");

// Puts args[n - 1] in place of each %n of pattern in one pass, so that a
// path or a reference holding "%2" is never filled in itself.
QString fill(const QString &pattern, const QStringList &args)
{
    // Chained QString::arg() calls would rescan text already inserted. Here only the pattern is
    // scanned: with pattern "«%1»: %2" and args "a%2" and "5", the result is "«a%2»: 5".
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A percent sign at the very end has no digit after it and is copied as it stands.
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            const int n = pattern.at(i + 1).digitValue();
            // Only one digit is read, so %1 to %9 are possible and "%10" means %1 followed by a
            // zero. digitValue() gives -1 for a character that is not a digit, which fails the
            // test, as does a number with no argument; in both cases the percent sign stays in the
            // text, so a note given too few details shows its bare %n.
            if (n >= 1 && n <= args.size()) {
                out += args.at(n - 1);
                // Steps over the digit; the loop's own increment steps over the percent sign.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

QString note(Reason reason, const QString &path, const QStringList &details, ResourceKind kind)
{
    // There is no range check at run time: the static_assert above guarantees a row for each
    // enumerator, so reason must be one of them and not a number cast to the type.
    const NoteText *row = &kNotes[static_cast<std::size_t>(reason)];
    const bool picture = row->frame == Frame::Picture || row->frame == Frame::PictureLimit;
    // The kind matters only for the two picture frames; in other notes it is ignored, so callers
    // can leave it at its default.
    const bool sheet = kind == ResourceKind::StyleSheet && picture;
    // Falls back to the common text where a row has no wording of its own for style sheets.
    QString text = translated(sheet && row->sheetText ? row->sheetText : row->text);
    QString title = translated(row->title);
    switch (row->frame) {
    case Frame::Plain:
        break;
    case Frame::SaveAsHtml:
        text += QCoreApplication::translate("DocumentNotes",
                                            " Сохраните документ как веб-страницу (HTML) под тем же именем.");
        break;
    // The row's phrase has a %2 of its own, for the limit. replace() does not rescan what it
    // inserts, so that %2 survives and fill() puts the figure there. For TooDeep with a limit of
    // 50, the frame's %2 first becomes "элементы … глубже %2 уровней", and the last step then
    // turns it into "глубже 50 уровней".
    case Frame::Simplify:
        // %1 the file, %2 what in it breaks the limit (filled in below).
        text = QCoreApplication::translate("DocumentNotes", "В файле «%1» %2. Упростите документ.")
                   .replace(QStringLiteral("%2"), text);
        break;
    case Frame::Picture:
    case Frame::PictureLimit: {
        // Where a size limit was broken, advice about relative paths would mislead the reader, so
        // only the Picture frame adds the rule.
        const bool rule = row->frame == Frame::Picture;
        if (sheet) {
            // The table's title speaks of a picture, so a style sheet replaces it along with the
            // opening words.
            title = QCoreApplication::translate("DocumentNotes", "Таблицу стилей документа нельзя использовать");
            text =
                QCoreApplication::translate("DocumentNotes", "Таблица стилей «%2» в файле «%1» не используется: ") +
                text;
            if (rule)
                text += QCoreApplication::translate(
                    "DocumentNotes", " Таблицы стилей и рисунки берутся только из обычных файлов в папке документа по "
                                     "относительному пути (без «..», без абсолютных путей и адресов).");
            break;
        }
        // The opening words are joined on before fill() runs, so their %1 and %2 and the row's
        // figures are filled together from one argument list.
        text = QCoreApplication::translate("DocumentNotes", "Рисунок «%2» в файле «%1» не показывается: ") + text;
        if (rule)
            text += QCoreApplication::translate("DocumentNotes",
                                                " Рисунки берутся только из обычных файлов в папке документа по "
                                                "относительному пути (без «..», без абсолютных путей и адресов).");
        break;
    }
    }
    // The path and details come from file names and documents and may hold markup characters, so
    // they are escaped before they enter the page: "a<b.doc" is shown as written and does not open
    // a tag. The path goes first to become %1, which makes details[0] %2.
    QStringList args{QDir::toNativeSeparators(path).toHtmlEscaped()};
    for (const QString &detail : details)
        args += detail.toHtmlEscaped();
    // The two-argument form of arg() replaces both markers in one pass, so a "%2" from a file name
    // inside the filled text is left alone. Chaining two arg() calls would lose that.
    return QStringLiteral(
               "<html><head><meta charset=\"utf-8\"></head><body style=\"font-family:'Times New Roman',serif;\">"
               "<p style=\"margin:4px; color:#800000; font-weight:bold;\">%1</p>"
               "<p style=\"margin:4px;\">%2</p></body></html>")
        .arg(title, fill(text, args));
}

// Meant for a list with at least one picture, as showHtml() in the pane ensures; an empty list
// would still give the sentence, with nothing after its colon.
QString missingPartsBanner(const QString &path, const QStringList &pictures) {
    constexpr qsizetype kListed = 10;
    QStringList names;
    for (qsizetype i = 0; i < pictures.size() && i < kListed; ++i)
        names += QCoreApplication::translate("DocumentNotes", "«%1»").arg(pictures.at(i).toHtmlEscaped());
    QString list = names.join(QStringLiteral(", "));
    // Keeps the banner short when a document has many unshown pictures: with 13, ten are named and
    // " и ещё 3" follows.
    if (pictures.size() > kListed)
        list += QCoreApplication::translate("DocumentNotes", " и ещё %1").arg(pictures.size() - kListed);
    // Both values go in with a single arg() call, so a path holding "%2" does not receive the list
    // of pictures. They are escaped already, while the sentence itself carries markup on purpose.
    const QString text =
        QCoreApplication::translate(
            "DocumentNotes", "<b>Часть документа не показана.</b> В файле «%1» есть рисунки или формулы, которые "
                             "программа показать не может (формат WMF или EMF, повреждённый файл или рисунок, "
                             "который не удалось извлечь из документа): %2.")
            .arg(QDir::toNativeSeparators(path).toHtmlEscaped(), list);
    // A bare paragraph with no html or body tags, since the pane inserts it into the document's
    // own page, right after its body tag.
    return QStringLiteral("<p style=\"margin:4px; color:#800000;\">%1</p>").arg(text);
}

// "2 МБ", "64 КБ", "100 байт".
QString sizeText(qint64 bytes) {
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = 1024 * 1024;
    // Whole megabytes are tested first so that round limits read naturally: 2097152 bytes give "2
    // МБ", where the kilobyte branch would say "2048 КБ".
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QCoreApplication::translate("DocumentNotes", "%1 МБ").arg(bytes / kMiB);
    // Sizes are rounded up so that a file just over a round limit never reads as equal to it: one
    // byte more than 10 MiB gives "11 МБ".
    if (bytes >= 10 * kMiB)
        return QCoreApplication::translate("DocumentNotes", "%1 МБ").arg((bytes + kMiB - 1) / kMiB);
    // Below 10 MiB a size that is not whole megabytes stays in kilobytes, which keeps small
    // excesses visible: 2097153 bytes give "2049 КБ" beside a limit of "2 МБ".
    if (bytes >= kKiB)
        return QCoreApplication::translate("DocumentNotes", "%1 КБ").arg((bytes + kKiB - 1) / kKiB);
    return QCoreApplication::translate("DocumentNotes", "%1 байт").arg(bytes);
}

QString limitNote(const QString &path, HtmlProblem problem, const orvel::doc::Limits &limits)
{
    // Each problem is paired with the limit it broke, which becomes %2 of the row. The limits
    // passed in must be the ones the scan used, or the note would quote a wrong figure. With no
    // default label, compilers that check switches over enums can point out a problem added later
    // and not handled here.
    switch (problem) {
    case HtmlProblem::TooDeep:
        return note(Reason::TooDeep, path, {QString::number(limits.maxDepth)});
    case HtmlProblem::BlocksTooDeep:
        return note(Reason::BlocksTooDeep, path, {QString::number(limits.maxBlockDepth)});
    case HtmlProblem::TablesTooDeep:
        return note(Reason::TablesTooDeep, path, {QString::number(limits.maxTableDepth)});
    case HtmlProblem::TableTooLarge:
        return note(Reason::TableTooLarge, path, {QString::number(limits.maxTableCost)});
    // The one limit here counted in bytes, so it is worded by sizeText(); its row has no unit
    // after %2, while the other rows name what they count.
    case HtmlProblem::ParagraphTooLong:
        return note(Reason::ParagraphTooLong, path, {sizeText(static_cast<qint64>(limits.maxParagraphBytes))});
    case HtmlProblem::TooManyAnchors:
        return note(Reason::TooManyAnchors, path, {QString::number(limits.maxAnchors)});
    case HtmlProblem::TooManyLinks:
        return note(Reason::TooManyLinks, path, {QString::number(limits.maxLinks)});
    case HtmlProblem::TooManyFormats:
        return note(Reason::TooManyFormats, path, {QString::number(limits.maxFormats)});
    case HtmlProblem::TooManyBlocks:
        return note(Reason::TooManyBlocks, path, {QString::number(limits.maxBlocks)});
    case HtmlProblem::TooManyParagraphPictures:
        return note(Reason::TooManyParagraphPictures, path, {QString::number(limits.maxParagraphPictures)});
    case HtmlProblem::TooManyPictures:
        return note(Reason::TooManyPictures, path, {QString::number(limits.maxPictures)});
    case HtmlProblem::TooManyStyleRules:
        return note(Reason::TooManyStyleRules, path, {QString::number(limits.maxStyleRules)});
    case HtmlProblem::StyleTooComplex:
        return note(Reason::StyleTooComplex, path, {QString::number(limits.maxStyleWork)});
    case HtmlProblem::TooManyMarks:
        return note(Reason::TooManyMarks, path, {QString::number(limits.maxMarks)});
    case HtmlProblem::RunTooLong:
        return note(Reason::RunTooLong, path, {QString::number(limits.maxUnbrokenRun)});
    // Leaves the switch for the return below it. None shares that way only to complete the switch:
    // it would yield a note about too many resources, so callers must rule it out first, as
    // showHtml() does.
    case HtmlProblem::TooManyResources:
    case HtmlProblem::None:
        break;
    }
    return note(Reason::TooManyResources, path, {QString::number(limits.maxResources)});
}

Reason pathReason(PathVerdict verdict)
{
    switch (verdict) {
    case PathVerdict::Absolute:
        return Reason::PictureAbsolute;
    case PathVerdict::Parent:
        return Reason::PictureParent;
    case PathVerdict::Host:
        return Reason::PictureHost;
    case PathVerdict::Scheme:
        return Reason::PictureScheme;
    // An empty path has no wording of its own and counts as badly written, like an invalid one. Ok
    // ends up there too, so ask for a reason only after a path has been refused.
    case PathVerdict::Empty:
    case PathVerdict::Invalid:
    case PathVerdict::Ok:
        break;
    }
    return Reason::PictureBadPath;
}

} // namespace orvel::ui::notes
