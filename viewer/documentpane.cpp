#include "viewer/documentpane.h"

#include "viewer/documentnotes.h"
#include "viewer/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstddef>

namespace {

using orvel::doc::Format;
using orvel::doc::HtmlProblem;
using orvel::ui::ReadResult;
using orvel::ui::ReadStatus;
using orvel::ui::WordConverter;
using orvel::ui::notes::Reason;
using orvel::ui::notes::limitNote;
using orvel::ui::notes::note;
using orvel::ui::notes::sizeText;

// The text of an HTML document: its declared encoding, else UTF-8; bytes
// that are not UTF-8 but read as Russian in windows-1251 (an old page saved
// without a charset) are read as that.
QString decodeHtml(const QByteArray &bytes)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const std::string_view raw(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (QLatin1String(decoder.name()) == QLatin1String("UTF-8") && orvel::doc::looksLikeWindows1251(raw))
        return QString::fromStdString(orvel::doc::windows1251ToUtf8(raw));
    return decoder.decode(bytes);
}

// The temporary folder, as the user set it even when it does not exist.
QString temporaryFolder()
{
    const QString path = QDir::tempPath();
    return path.isEmpty() ? qEnvironmentVariable("TMPDIR") : path;
}

// html with paragraph put first in its body.
QString withBanner(const QString &html, const QString &paragraph)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = body.match(html);
    QString out = html;
    return match.hasMatch() ? out.insert(match.capturedEnd(), paragraph) : paragraph + out;
}

} // namespace

DocumentPane::DocumentPane(QWidget *parent) : QTextBrowser(parent), resources_([this] { return pictureWidth(); })
{
    // A document is a page: its own colours (headings, table grounds) are
    // chosen for dark ink on white, so the pane keeps that paper whatever
    // the desktop's palette; these roles stay when the palette changes.
    QPalette paper = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paper.setColor(group, QPalette::Base, Qt::white);
        paper.setColor(group, QPalette::Text, group == QPalette::Disabled ? QColor(96, 96, 96) : QColor(Qt::black));
        paper.setColor(group, QPalette::Link, QColor(0, 0, 238));
        paper.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
    }
    setPalette(paper);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Links inside a document only move within it; nothing else is opened.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        const QUrl target = link.adjusted(QUrl::RemoveFragment);
        if (link.hasFragment() && (target.isEmpty() || target == url_))
            scrollToAnchor(link.fragment());
    });
    connect(&converter_, &WordConverter::finished, this, &DocumentPane::conversionFinished);
    connect(&resources_, &orvel::ui::DocumentResources::pictureReady, this, &DocumentPane::pictureReady);
}

DocumentPane::~DocumentPane()
{
    converter_.stop();
}

void DocumentPane::setConverterProgram(const QString &program)
{
    converter_.setProgram(program);
}

void DocumentPane::setConversionTimeout(int msec)
{
    converter_.setTimeout(msec);
}

void DocumentPane::setLimits(const orvel::doc::Limits &limits)
{
    limits_ = limits;
    converter_.setLimits(limits);
    resources_.setLimits(limits);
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

int DocumentPane::pictureWidth() const
{
    // As if the vertical scroll bar were shown, as a tall picture makes it.
    const int margins = 2 * static_cast<int>(document()->documentMargin());
    const int bar = verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(viewport()->width() - margins - bar, kMinShownWidth);
}

bool DocumentPane::showsNote() const
{
    return note_;
}

void DocumentPane::Navigate(const QString &path)
{
    converter_.stop();
    content_.clear();
    pieces_ = {};
    nextPiece_ = 0;
    path_ = path;
    const QFileInfo info(path);
    url_ = QUrl::fromLocalFile(info.absoluteFilePath());
    resources_.reset(path_, url_);
    note_ = false;

    if (sliced_) {
        // Only the file's name now; an empty page stands for it until the
        // owner's slices have read it.
        stage_ = Stage::Waiting;
        content_ = QStringLiteral("<html><body></body></html>");
        display();
        stage_ = Stage::Waiting;
        emit loadWaiting();
        return;
    }
    stage_ = Stage::Done;
    load();
}

void DocumentPane::setLoadInSlices(bool on)
{
    sliced_ = on;
    if (!on) {
        while (loadSlice()) {
        }
    }
}

bool DocumentPane::isLoadPending() const
{
    return stage_ == Stage::Waiting || stage_ == Stage::Reading || stage_ == Stage::Read || stage_ == Stage::Appending;
}

bool DocumentPane::isPartial() const
{
    return stage_ == Stage::Appending;
}

void DocumentPane::finishLoad()
{
    while (isLoadPending() && loadSlice()) {
    }
}

// A page shown while its document waits gets its first piece now: the
// press that shows it must find the first screenful there.
void DocumentPane::showEvent(QShowEvent *event)
{
    QTextBrowser::showEvent(event);
    if (!inSlice_) {
        while ((stage_ == Stage::Waiting || stage_ == Stage::Read) && loadSlice()) {
        }
    }
}

void DocumentPane::keyPressEvent(QKeyEvent *event)
{
    if (isPartial() && (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)))
        finishLoad();
    QTextBrowser::keyPressEvent(event);
}

bool DocumentPane::loadSlice()
{
    if (inSlice_)
        return true;
    inSlice_ = true;
    switch (stage_) {
    case Stage::Waiting:
        // Reading and checking; the content is set in the next slice (see
        // showCurrent).
        stage_ = Stage::Reading;
        load();
        if (stage_ == Stage::Reading)
            stage_ = Stage::Done;
        break;
    case Stage::Read:
        stage_ = Stage::Done;
        display();
        break;
    case Stage::Appending:
        appendPiece();
        break;
    case Stage::LayingOut:
        stage_ = Stage::Done;
        layOutWhileHidden();
        break;
    case Stage::Reading:
    case Stage::Done:
        break;
    }
    inSlice_ = false;
    return stage_ != Stage::Done && stage_ != Stage::Reading;
}

void DocumentPane::load()
{
    const QString path = path_;
    const QString folder = orvel::ui::canonicalFolderOf(path);
    resources_.setFolder(folder);

    const orvel::doc::Limits limits = limits_;
    const ReadResult file = orvel::ui::readRegularFile(path, folder, [&limits](const QByteArray &head) {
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
    case ReadStatus::Loop:
        showNote(note(Reason::Loop, path));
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
    // The reading slice of a load left to the owner ends here: setting the
    // content is a slice of its own.
    if (stage_ == Stage::Reading) {
        stage_ = Stage::Read;
        return;
    }
    display();
}

void DocumentPane::display()
{
    // A sliced load sets the page's first piece; the others follow.
    pieces_ = {};
    nextPiece_ = 0;
    if (sliced_ && stage_ == Stage::Done && !note_) {
        pieces_ = orvel::ui::cutHtml(content_, kPieceChars);
        if (pieces_.pieces.size() > 1) {
            firstPage_ = piecePage(0, false, true);
            nextPiece_ = 1;
        } else {
            pieces_ = {};
        }
    }
    if (source() == url_)
        reload();
    else
        setSource(url_, QTextDocument::HtmlResource);
    firstPage_.clear();
    clearHistory();
    if (nextPiece_ > 0) {
        stage_ = Stage::Appending;
        // A converted page arrives outside the owner's slices.
        if (!inSlice_)
            emit loadWaiting();
        return;
    }
    announceShown();
}

// A piece of a sliced page as a page of its own, with an empty block
// before or after it (see appendPiece).
QString DocumentPane::piecePage(qsizetype i, bool blockBefore, bool blockAfter) const
{
    static const QString empty = QStringLiteral("<p style=\"-qt-paragraph-type:empty\"><br /></p>");
    return pieces_.head + (blockBefore ? empty : QString()) + pieces_.pieces.at(i) + (blockAfter ? empty : QString())
           + pieces_.tail;
}

void DocumentPane::announceShown()
{
    if (!isConverting() && stage_ != Stage::Waiting) {
        if (sliced_ && !isVisible())
            stage_ = Stage::LayingOut;
        emit documentShown();
    }
}

// The next piece of a sliced page, inserted at the document's end as the
// page's own (its head carries the style sheet). Each piece but the last is
// followed by an empty block, so that Qt ends its last block as it does
// inside the whole page (keeping its white space), and it is that empty
// block the next piece takes the place of. Qt joins a fragment's first
// block to the block at the cursor, keeping that block's format: an empty
// block put first takes that join (whatever it leaves there is taken out),
// and then the piece's first block is joined to the empty block at the end
// with its own formats. Nothing of it is kept for undoing, and the view
// stays where the reader has it.
void DocumentPane::appendPiece()
{
    QTextDocument *const doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    const int oldEnd = end.position();
    const bool last = nextPiece_ + 1 >= pieces_.pieces.size();
    end.insertHtml(piecePage(nextPiece_, true, !last));
    QTextCursor join(doc);
    join.setPosition(oldEnd);
    join.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    join.removeSelectedText();
    const QTextBlock first = join.block().next();
    if (join.block().length() == 1 && first.isValid()) {
        if (QTextCursor(first).currentFrame() != join.currentFrame()) {
            // The piece starts with a table: the empty block goes into the
            // block before it.
            join.deletePreviousChar();
        } else {
            const QTextBlockFormat format = first.blockFormat();
            const QTextCharFormat charFormat = first.charFormat();
            join.deleteChar();
            join.setBlockFormat(format);
            join.setBlockCharFormat(charFormat);
        }
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    if (++nextPiece_ < pieces_.pieces.size())
        return;
    pieces_ = {};
    nextPiece_ = 0;
    stage_ = Stage::Done;
    announceShown();
}

// A pane on a page not shown yet lays its document out at its own size in
// a slice of its own, as its first show would, so that the press that shows the page
// only paints it. Its geometry is set already; only the resize events held
// back for hidden widgets are delivered now.
void DocumentPane::layOutWhileHidden()
{
    if (isVisible() || isConverting())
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
    const QString html = decodeHtml(bytes);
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
    QStringList unshown;
    const QString refused = resources_.check(scan, unshown);
    if (!refused.isEmpty()) {
        showNote(refused);
        return;
    }
    note_ = false;
    content_ = unshown.isEmpty() ? html : withBanner(html, orvel::ui::notes::missingPartsBanner(path_, unshown));
    showCurrent();
}

void DocumentPane::startConversion(const QByteArray &bytes)
{
    switch (converter_.start(bytes)) {
    case WordConverter::Outcome::NoProgram:
        showNote(note(Reason::NoConverter, path_, {converter_.programName()}));
        return;
    case WordConverter::Outcome::NoFolder:
        showNote(note(Reason::NoTemporaryFolder, path_, {QDir::toNativeSeparators(temporaryFolder())}));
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
        resources_.setConverted(result.images);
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
        return firstPage_.isEmpty() ? content_ : firstPage_;
    if (note_)
        return orvel::ui::DocumentResources::refused(type);
    return resources_.serve(type, name);
}

void DocumentPane::pictureReady(const QList<QUrl> &names, const QImage &image)
{
    for (const QUrl &name : names)
        document()->addResource(QTextDocument::ImageResource, name, image);
    viewport()->update();
}

bool DocumentPane::isUnpackingPictures() const
{
    return resources_.isUnpacking();
}
