#include "viewer/documentpane.h"

#include "viewer/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QResizeEvent>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTimer>

#include <cstddef>
#include <iterator>

namespace {

using orvel::doc::Format;
using orvel::doc::HtmlProblem;
using orvel::doc::PathVerdict;
using orvel::ui::ReadResult;
using orvel::ui::ReadStatus;
using orvel::ui::WordConverter;

// --- Notes ---------------------------------------------------------------

// Why a note stands in place of a document.
enum class Reason {
    // The document file itself.
    Missing,
    Unreadable,
    NotRegular,
    Outside,
    TooLarge, // size, limit
    Empty,
    Docx,
    Rtf,
    Pdf,
    Binary,
    // Its HTML breaks a limit (the figure it broke).
    TooDeep,
    BlocksTooDeep,
    TablesTooDeep,
    TableTooLarge,
    ParagraphTooLong,
    TooManyResources,
    // One of its pictures or style sheets (the reference as written, then
    // any figures).
    PictureAbsolute,
    PictureParent,
    PictureHost,
    PictureScheme,
    PictureBadPath,
    PictureNotRegular,
    PictureOutside,
    PictureTooLarge,  // size, limit
    PicturesTooLarge, // limit of all pictures together
    PictureTooManyPixels, // width, height, millions of pixels allowed
    // A Word 97-2003 file and its converter (the converter's name first).
    Converting,
    NoConverter,
    ConversionFailed,
    ConvertedEmpty,
    ConversionTimedOut, // converter, seconds
};

// How the text of a reason stands in its note.
enum class Frame {
    Plain,      // the text as it is
    SaveAsHtml, // the text, then the advice to save the document as HTML
    Simplify,   // "In the file <path> <text>. Simplify the document."
    Picture,    // "The picture <reference> in the file <path> is not shown: <text>", then the rule for pictures
};

struct NoteText {
    Reason reason;
    Frame frame;
    const char *title;
    // %1 is the file's path; %2, %3... the details the note is given, in order.
    const char *text;
};

constexpr const char *kUnreadable = "Документ не удаётся прочитать";
constexpr const char *kUnsupported = "Формат документа не поддерживается";
constexpr const char *kTooComplex = "Документ слишком сложен для показа";
constexpr const char *kPicture = "Рисунок документа нельзя показать";
constexpr const char *kNotConverted = "Документ Word 97–2003 не удалось преобразовать";

constexpr NoteText kNotes[] = {
    {Reason::Missing, Frame::Plain, "Документ не найден",
     "Нет файла «%1». Положите документ в папку, из которой запущена программа."},
    {Reason::Unreadable, Frame::Plain, kUnreadable,
     "Файл «%1» есть, но прочитать его не удалось (нет прав на чтение или файл повреждён)."},
    {Reason::NotRegular, Frame::Plain, kUnreadable,
     "«%1» — не обычный файл (папка, устройство или канал). Документ должен быть обычным файлом в папке "
     "программы."},
    {Reason::Outside, Frame::Plain, kUnreadable,
     "Файл «%1» — ссылка на файл вне папки с документами. Документы читаются только из папки программы; "
     "положите в неё сам файл."},
    {Reason::TooLarge, Frame::Plain, "Документ слишком велик",
     "Файл «%1» занимает %2, а показываются документы не больше %3. Разделите документ на части или уберите "
     "из него лишнее."},
    {Reason::Empty, Frame::Plain, "Документ пуст", "Файл «%1» не содержит текста."},
    {Reason::Docx, Frame::Plain, kUnsupported,
     "Файл «%1» сохранён в формате Word 2007 и новее (DOCX) или в другом архиве (например, ODT). Сохраните "
     "его как веб-страницу (HTML) или как документ Word 97–2003 под тем же именем."},
    {Reason::Rtf, Frame::Plain, kUnsupported,
     "Файл «%1» сохранён в формате RTF. Сохраните его как веб-страницу (HTML) или как документ Word 97–2003 "
     "под тем же именем."},
    {Reason::Pdf, Frame::SaveAsHtml, kUnsupported, "Файл «%1» — документ PDF."},
    {Reason::Binary, Frame::SaveAsHtml, kUnsupported,
     "Файл «%1» содержит двоичные данные: это не текст, не веб-страница и не документ Word 97–2003."},

    {Reason::TooDeep, Frame::Simplify, kTooComplex, "элементы разметки вложены друг в друга глубже %2 уровней"},
    {Reason::BlocksTooDeep, Frame::Simplify, kTooComplex,
     "таблицы, списки, цитаты и блоки вложены друг в друга глубже %2 уровней"},
    {Reason::TablesTooDeep, Frame::Simplify, kTooComplex, "таблицы вложены друг в друга глубже %2 уровней"},
    {Reason::TableTooLarge, Frame::Simplify, kTooComplex,
     "таблица со вложенными в неё таблицами больше допустимого (%2 единиц, где каждый уровень вложенности "
     "удваивает вес ячейки)"},
    {Reason::ParagraphTooLong, Frame::Simplify, kTooComplex, "один абзац длиннее %2"},
    {Reason::TooManyResources, Frame::Simplify, kTooComplex, "ссылок на рисунки больше %2"},

    {Reason::PictureAbsolute, Frame::Picture, kPicture, "путь к нему абсолютный."},
    {Reason::PictureParent, Frame::Picture, kPicture, "путь к нему выходит из папки («..»)."},
    {Reason::PictureHost, Frame::Picture, kPicture, "путь к нему указывает на другой компьютер."},
    {Reason::PictureScheme, Frame::Picture, kPicture, "это адрес, а не путь к файлу."},
    {Reason::PictureBadPath, Frame::Picture, kPicture, "путь к нему записан неверно."},
    {Reason::PictureNotRegular, Frame::Picture, kPicture, "это не обычный файл (устройство, канал или папка)."},
    {Reason::PictureOutside, Frame::Picture, kPicture, "это ссылка на файл вне папки документа."},
    {Reason::PictureTooLarge, Frame::Picture, kPicture, "файл занимает %3, а рисунок может занимать не больше %4."},
    {Reason::PicturesTooLarge, Frame::Picture, kPicture, "рисунки документа вместе занимают больше %3."},
    {Reason::PictureTooManyPixels, Frame::Picture, kPicture,
     "в нём %3 × %4 точек, а рисунок может иметь не больше %5 млн точек."},

    {Reason::Converting, Frame::Plain, "Документ открывается…",
     "Файл «%1» в формате Word 97–2003 преобразуется для показа."},
    {Reason::NoConverter, Frame::Plain, "Документ Word 97–2003 нельзя показать",
     "Файл «%1» сохранён в формате Word 97–2003, а программа преобразования %2 (пакет wv) не найдена. "
     "Установите её или сохраните документ как веб-страницу (HTML) под тем же именем."},
    {Reason::ConversionFailed, Frame::SaveAsHtml, kNotConverted, "Программа %2 не смогла преобразовать файл «%1»."},
    {Reason::ConvertedEmpty, Frame::SaveAsHtml, "Документ Word 97–2003 пуст после преобразования",
     "Программа %2 преобразовала файл «%1», но текста в нём не нашлось: файл, вероятно, обрезан или "
     "повреждён."},
    {Reason::ConversionTimedOut, Frame::SaveAsHtml, kNotConverted,
     "Программа %2 не успела преобразовать файл «%1» за %3 с и была остановлена."},
};

// Every reason has its row, in the order of the reasons.
constexpr bool notesInReasonOrder()
{
    for (std::size_t i = 0; i < std::size(kNotes); ++i)
        if (static_cast<std::size_t>(kNotes[i].reason) != i)
            return false;
    return std::size(kNotes) == static_cast<std::size_t>(Reason::ConversionTimedOut) + 1;
}
static_assert(notesInReasonOrder(), "kNotes must hold one row per Reason, in order");

// Puts args[n - 1] in place of each %n of pattern in one pass, so that a
// path or a reference holding "%2" is never filled in itself.
QString fill(const QString &pattern, const QStringList &args)
{
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The note for reason about the document at path, as a page of its own;
// details fill %2, %3... of its text (escaped for HTML here).
QString note(Reason reason, const QString &path, const QStringList &details = {})
{
    const NoteText *row = &kNotes[static_cast<std::size_t>(reason)];
    QString text = QString::fromUtf8(row->text);
    switch (row->frame) {
    case Frame::Plain:
        break;
    case Frame::SaveAsHtml:
        text += QStringLiteral(" Сохраните документ как веб-страницу (HTML) под тем же именем.");
        break;
    case Frame::Simplify:
        text = QStringLiteral("В файле «%1» ") + text + QStringLiteral(". Упростите документ.");
        break;
    case Frame::Picture:
        text = QStringLiteral("Рисунок «%2» в файле «%1» не показывается: ") + text +
               QStringLiteral(" Рисунки берутся только из обычных файлов в папке документа по относительному "
                              "пути (без «..», без абсолютных путей и адресов).");
        break;
    }
    QStringList args{QDir::toNativeSeparators(path).toHtmlEscaped()};
    for (const QString &detail : details)
        args += detail.toHtmlEscaped();
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body style=\"font-family:'Times New Roman',serif;\">"
                          "<p style=\"margin:4px; color:#800000; font-weight:bold;\">%1</p>"
                          "<p style=\"margin:4px;\">%2</p></body></html>")
        .arg(QString::fromUtf8(row->title), fill(text, args));
}

// "2 МБ", "64 КБ", "100 байт".
QString sizeText(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 МБ").arg(bytes / kMiB);
    if (bytes >= 10 * kMiB)
        return QStringLiteral("%1 МБ").arg((bytes + kMiB - 1) / kMiB);
    if (bytes >= kKiB)
        return QStringLiteral("%1 КБ").arg((bytes + kKiB - 1) / kKiB);
    return QStringLiteral("%1 байт").arg(bytes);
}

QString limitNote(const QString &path, HtmlProblem problem, const orvel::doc::Limits &limits)
{
    switch (problem) {
    case HtmlProblem::TooDeep:
        return note(Reason::TooDeep, path, {QString::number(limits.maxDepth)});
    case HtmlProblem::BlocksTooDeep:
        return note(Reason::BlocksTooDeep, path, {QString::number(limits.maxBlockDepth)});
    case HtmlProblem::TablesTooDeep:
        return note(Reason::TablesTooDeep, path, {QString::number(limits.maxTableDepth)});
    case HtmlProblem::TableTooLarge:
        return note(Reason::TableTooLarge, path, {QString::number(limits.maxTableCost)});
    case HtmlProblem::ParagraphTooLong:
        return note(Reason::ParagraphTooLong, path, {sizeText(static_cast<qint64>(limits.maxParagraphBytes))});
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
    case PathVerdict::Empty:
    case PathVerdict::Invalid:
    case PathVerdict::Ok:
        break;
    }
    return Reason::PictureBadPath;
}

} // namespace

namespace orvel::ui {

bool isLocalResource(const QUrl &name)
{
    // The name as written: no scheme (http:, file:, data:...), no host
    // (//server/..., \\server\...), a relative path without "..".
    if (orvel::doc::checkResourcePath(name.toString(QUrl::FullyEncoded).toStdString()) != PathVerdict::Ok)
        return false;
    // The path the pane opens, decoded: the same rules once more, so that a
    // name that turns into a parent or absolute path when decoded a second
    // time is refused too.
    return orvel::doc::checkResourcePath(name.path(QUrl::FullyDecoded).toStdString()) == PathVerdict::Ok;
}

} // namespace orvel::ui

DocumentPane::DocumentPane(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Links inside a document only move within it; nothing else is opened.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        const QUrl target = link.adjusted(QUrl::RemoveFragment);
        if (link.hasFragment() && (target.isEmpty() || target == url_))
            scrollToAnchor(link.fragment());
    });
    connect(&converter_, &WordConverter::finished, this, &DocumentPane::conversionFinished);
}

DocumentPane::~DocumentPane()
{
    if (watched_)
        watched_->removeEventFilter(this);
    converter_.stop();
}

void DocumentPane::setConverterProgram(const QString &program)
{
    converter_.setProgram(program);
}

QString DocumentPane::converterProgram() const
{
    return converter_.program();
}

void DocumentPane::setConversionTimeout(int msec)
{
    converter_.setTimeout(msec);
}

int DocumentPane::conversionTimeout() const
{
    return converter_.timeout();
}

void DocumentPane::setLimits(const orvel::doc::Limits &limits)
{
    limits_ = limits;
    converter_.setLimits(limits);
}

const orvel::doc::Limits &DocumentPane::limits() const
{
    return limits_;
}

bool DocumentPane::isConverting() const
{
    return converter_.isRunning();
}

QString DocumentPane::conversionFolder() const
{
    return converter_.folder();
}

bool DocumentPane::showsNote() const
{
    return note_;
}

void DocumentPane::Navigate(const QString &path)
{
    converter_.stop();
    images_.clear();
    converted_ = false;
    content_.clear();
    resourceBytes_ = 0;
    path_ = path;
    const QFileInfo info(path);
    url_ = QUrl::fromLocalFile(info.absoluteFilePath());
    note_ = false;

    QWidget *top = window();
    if (loadAfterFirstFrame_ && !framePainted_ && top != this) {
        // Only the file's name now; an empty page stands for it until the
        // window has shown its first frame.
        pending_ = true;
        content_ = QStringLiteral("<html><body></body></html>");
        if (source() != url_)
            setSource(url_, QTextDocument::HtmlResource);
        clearHistory();
        if (watched_ != top) {
            if (watched_)
                watched_->removeEventFilter(this);
            watched_ = top;
            top->installEventFilter(this);
        }
        if (!turnQueued_) {
            turnQueued_ = true;
            QTimer::singleShot(0, this, &DocumentPane::firstTurn);
        }
        return;
    }
    pending_ = false;
    load();
}

void DocumentPane::setLoadAfterFirstFrame(bool on)
{
    loadAfterFirstFrame_ = on;
    if (!on)
        loadIfPending();
}

bool DocumentPane::isLoadPending() const
{
    return pending_;
}

// First turn of the event loop after a put-off Navigate: a window that is
// not shown by now is not waiting for a frame, so the file loads at once;
// a shown one loads after its first paint.
void DocumentPane::firstTurn()
{
    turnQueued_ = false;
    if (!pending_)
        return;
    if (!window()->isVisible()) {
        loadIfPending();
        return;
    }
    // A platform that never paints must not keep the document away.
    QTimer::singleShot(1000, this, [this] {
        framePainted_ = true;
        loadIfPending();
    });
}

bool DocumentPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watched_ && event->type() == QEvent::Paint) {
        framePainted_ = true;
        watched_->removeEventFilter(this);
        watched_ = nullptr;
        // Two turns on: the turn that painted the frame ends, and the next
        // one starts, before the document is read.
        if (pending_)
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &DocumentPane::loadIfPending); });
    }
    return QTextBrowser::eventFilter(watched, event);
}

void DocumentPane::loadIfPending()
{
    if (!pending_)
        return;
    pending_ = false;
    load();
}

void DocumentPane::load()
{
    const QString path = path_;
    folder_ = orvel::ui::canonicalFolderOf(path);

    const orvel::doc::Limits limits = limits_;
    const ReadResult file = orvel::ui::readRegularFile(path, folder_, [&limits](const QByteArray &head) {
        const Format format = orvel::doc::sniff(std::string_view(head.constData(), static_cast<size_t>(head.size())));
        return static_cast<qint64>(format == Format::Word97 ? limits.maxWordBytes : limits.maxHtmlBytes);
    });
    switch (file.status) {
    case ReadStatus::Missing:
        showNote(note(Reason::Missing, path));
        return;
    case ReadStatus::Unreadable:
        showNote(note(Reason::Unreadable, path));
        return;
    case ReadStatus::NotRegular:
        showNote(note(Reason::NotRegular, path));
        return;
    case ReadStatus::Outside:
        showNote(note(Reason::Outside, path));
        return;
    case ReadStatus::TooLarge:
        showNote(note(Reason::TooLarge, path, {sizeText(file.size), sizeText(file.limit)}));
        return;
    case ReadStatus::Ok:
        break;
    }

    const std::string_view bytes(file.bytes.constData(), static_cast<size_t>(file.bytes.size()));
    switch (orvel::doc::sniff(bytes)) {
    case Format::Empty:
        showNote(note(Reason::Empty, path));
        return;
    case Format::Word97:
        startConversion(file.bytes);
        return;
    case Format::Zip:
        showNote(note(Reason::Docx, path));
        return;
    case Format::Rtf:
        showNote(note(Reason::Rtf, path));
        return;
    case Format::Pdf:
        showNote(note(Reason::Pdf, path));
        return;
    case Format::Binary:
        showNote(note(Reason::Binary, path));
        return;
    case Format::Html:
        break;
    }
    showHtml(file.bytes, false);
}

void DocumentPane::showCurrent()
{
    if (source() == url_)
        reload();
    else
        setSource(url_, QTextDocument::HtmlResource);
    clearHistory();
    if (!isConverting()) {
        if (loadAfterFirstFrame_ && !layoutQueued_ && !isVisible()) {
            layoutQueued_ = true;
            QTimer::singleShot(0, this, &DocumentPane::layOutWhileHidden);
        }
        emit documentShown();
    }
}

// A pane on a page not shown yet lays its document out at its own size in
// idle time, as its first show would, so that the press that shows the page
// only paints it. Its geometry is set already; only the resize events held
// back for hidden widgets are delivered now.
void DocumentPane::layOutWhileHidden()
{
    layoutQueued_ = false;
    if (isVisible() || pending_ || isConverting())
        return;
    // A scroll bar that appears narrows the viewport again: a few rounds.
    for (int round = 0; round < 3; ++round) {
        bool sent = false;
        for (QWidget *w : {static_cast<QWidget *>(this), viewport()}) {
            if (!w->testAttribute(Qt::WA_PendingResizeEvent))
                continue;
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resize(w->size(), QSize());
            QCoreApplication::sendEvent(w, &resize);
            sent = true;
        }
        if (!sent)
            break;
    }
}

void DocumentPane::showNote(const QString &html)
{
    note_ = true;
    content_ = html;
    showCurrent();
}

void DocumentPane::showHtml(const QByteArray &bytes, bool converted)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString html = decoder.decode(bytes);
    // The scan reads exactly the text Qt will read, whatever its encoding.
    const QByteArray utf8 = html.toUtf8();
    if (converted && static_cast<size_t>(utf8.size()) > limits_.maxHtmlBytes) {
        showNote(note(Reason::TooLarge, path_, {sizeText(utf8.size()), sizeText(static_cast<qint64>(limits_.maxHtmlBytes))}));
        return;
    }
    const orvel::doc::HtmlScan scan =
        orvel::doc::scanHtml(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), limits_);
    if (scan.problem != HtmlProblem::None) {
        showNote(limitNote(path_, scan.problem, limits_));
        return;
    }
    if (!scan.visible) {
        showNote(converted ? note(Reason::ConvertedEmpty, path_, {converter_.programName()}) : note(Reason::Empty, path_));
        return;
    }
    const QString refused = checkResources(scan);
    if (!refused.isEmpty()) {
        showNote(refused);
        return;
    }
    note_ = false;
    content_ = html;
    showCurrent();
}

// Every picture and style sheet the document names, before Qt sees any of
// it: a path that breaks the rule, or a file that is not a regular file in
// the folder or is over a limit, puts a note in place of the document. A
// missing picture only leaves a gap.
QString DocumentPane::checkResources(const orvel::doc::HtmlScan &scan) const
{
    qint64 total = 0;
    for (const std::string &reference : scan.resources) {
        const QString shown = QString::fromStdString(reference);
        if (shown.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            continue; // held in the document itself; Qt decodes it
        const PathVerdict verdict = orvel::doc::checkResourcePath(reference);
        if (verdict != PathVerdict::Ok)
            return note(pathReason(verdict), path_, {shown});
        const QString relative = QUrl::fromPercentEncoding(
            QByteArray::fromStdString(std::string(orvel::doc::resourcePath(reference))).trimmed());
        QByteArray data;
        if (converted_) {
            const auto it = images_.constFind(QFileInfo(relative).fileName());
            if (it == images_.constEnd())
                continue;
            data = *it;
        } else {
            const auto limit = static_cast<qint64>(limits_.maxImageBytes);
            const ReadResult file = orvel::ui::readRegularFile(QDir(folder_).filePath(relative), folder_, limit);
            switch (file.status) {
            case ReadStatus::Missing:
                continue;
            case ReadStatus::Unreadable:
                continue;
            case ReadStatus::NotRegular:
                return note(Reason::PictureNotRegular, path_, {shown});
            case ReadStatus::Outside:
                return note(Reason::PictureOutside, path_, {shown});
            case ReadStatus::TooLarge:
                return note(Reason::PictureTooLarge, path_, {shown, sizeText(file.size), sizeText(limit)});
            case ReadStatus::Ok:
                break;
            }
            data = file.bytes;
        }
        total += data.size();
        if (total > static_cast<qint64>(limits_.maxImagesTotalBytes))
            return note(Reason::PicturesTooLarge, path_,
                        {shown, sizeText(static_cast<qint64>(limits_.maxImagesTotalBytes))});
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.isValid() &&
            static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) > limits_.maxImagePixels)
            return note(Reason::PictureTooManyPixels, path_,
                        {shown, QString::number(size.width()), QString::number(size.height()),
                         QString::number(static_cast<double>(limits_.maxImagePixels) / 1e6, 'f', 1)});
    }
    return {};
}

void DocumentPane::startConversion(const QByteArray &bytes)
{
    switch (converter_.start(bytes)) {
    case WordConverter::Outcome::NoProgram:
        showNote(note(Reason::NoConverter, path_, {converter_.programName()}));
        return;
    case WordConverter::Outcome::NoFolder:
        showNote(note(Reason::Unreadable, path_));
        return;
    case WordConverter::Outcome::Running:
    case WordConverter::Outcome::Converted:
    case WordConverter::Outcome::Failed:
    case WordConverter::Outcome::TimedOut:
    case WordConverter::Outcome::TooLarge:
        break;
    }
    // The converter may have failed to start already; then its note stands.
    if (!converter_.isRunning())
        return;
    note_ = true;
    content_ = note(Reason::Converting, path_);
    showCurrent();
}

void DocumentPane::conversionFinished(const WordConverter::Result &result)
{
    const QString program = converter_.programName();
    switch (result.outcome) {
    case WordConverter::Outcome::Converted:
        images_ = result.images;
        converted_ = true;
        showHtml(result.html, true);
        return;
    case WordConverter::Outcome::TooLarge:
        showNote(note(Reason::TooLarge, path_, {sizeText(result.size), sizeText(result.limit)}));
        return;
    case WordConverter::Outcome::TimedOut:
        showNote(note(Reason::ConversionTimedOut, path_,
                      {program, QString::number((converter_.timeout() + 999) / 1000)}));
        return;
    case WordConverter::Outcome::NoProgram:
        showNote(note(Reason::NoConverter, path_, {program}));
        return;
    case WordConverter::Outcome::Running:
    case WordConverter::Outcome::NoFolder:
    case WordConverter::Outcome::Failed:
        break;
    }
    showNote(note(Reason::ConversionFailed, path_, {program}));
}

QVariant DocumentPane::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::HtmlResource && name.adjusted(QUrl::RemoveFragment) == url_)
        return content_;
    // Qt decodes data: URLs itself, without touching any file.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0 && type == QTextDocument::ImageResource)
        return {};
    // Anything refused is answered with empty data: an invalid answer would
    // make QTextDocument try to read the file by itself.
    const QVariant refused = QByteArray();
    if (note_ || (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource))
        return refused;
    if (!orvel::ui::isLocalResource(name))
        return refused;
    const QVariant data = readResource(type, name.path(QUrl::FullyDecoded));
    return data.isValid() ? data : refused;
}

QVariant DocumentPane::readResource(int type, const QString &relative)
{
    QByteArray bytes;
    if (converted_) {
        const auto it = images_.constFind(QFileInfo(relative).fileName());
        if (it == images_.constEnd())
            return {};
        bytes = *it;
    } else {
        const auto limit = static_cast<qint64>(limits_.maxImageBytes);
        ReadResult file = orvel::ui::readRegularFile(QDir(folder_).filePath(relative), folder_, limit);
        if (file.status != ReadStatus::Ok)
            return {};
        bytes = std::move(file.bytes);
    }
    resourceBytes_ += bytes.size();
    if (resourceBytes_ > static_cast<qint64>(limits_.maxImagesTotalBytes))
        return {};
    if (type == QTextDocument::StyleSheetResource)
        return bytes;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() ||
        static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) > limits_.maxImagePixels)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image;
}
