// Read-only pane that shows one document file, given by its full path.
//
// Documents are files a teacher replaces, so the pane treats them as
// untrusted. It reads only regular files inside the document's folder (no
// devices, pipes or links that lead out of it), sniffs what a file holds
// (HTML, also under a .doc name as Word and LibreOffice save web pages; a
// Word 97-2003 binary file; RTF, DOCX, PDF or other binary data), and checks
// the HTML against the limits of orvel::doc::Limits (size, nesting, tables,
// paragraph length, anchors, links, character formats, blocks, pictures,
// style rules, combining marks, runs with no break point) before Qt lays it
// out. A file that cannot be shown gets a note in the program's language
// naming the file (and the limit it broke) in its place; raw markup or binary
// data is never shown as text. A page without a declared charset
// that is not UTF-8 but reads as Russian in windows-1251 is read as that.
//
// A Word 97-2003 file is converted to HTML by a WordConverter (see
// wordconverter.h): Navigate returns at once and the pane fills when the
// conversion ends.
//
// Pictures and style sheets come only from relative paths inside the
// document's folder (no absolute or parent paths, no hosts, no schemes; see
// isLocalResource; documentresources.h serves them). Nothing is ever fetched from the network. Each file is
// counted and unpacked once however the document spells its path, all the
// pictures of a document together are held to a number of pixels, and a
// picture wider than the pane is held scaled to the pane's width (a large
// one is unpacked in the background). Pictures a shown document names but
// the pane cannot show (WMF or EMF formulas, pictures the converter did not
// write) are listed in a note at its top.
//
// source() is always the URL of the file last given to Navigate, whatever the
// pane shows for it.
//
// A pane may leave the reading of its files to its owner's schedule
// (setLoadInSlices): Navigate then only records the file, shows an empty page
// for it and emits loadWaiting; each call of loadSlice() does the next short
// step (read and check the file, set the document's first piece, insert
// each next piece of its HTML at its end, lay it out at the pane's size
// while the pane is hidden) until it returns false. A long page is cut
// between its top-level blocks (see htmlpieces.h), so that no step parses
// more than a few kilobytes; the document built so is the same as the page
// set at once. A pane shown while its load waits builds its first piece at
// once, so that the first screenful is there; the rest follows in the
// owner's slices. documentShown() tells when the whole content is there;
// finishLoad() completes it at once, for whatever reads the whole document.
#pragma once

#include "doccheck/documentpolicy.h"
#include "viewer/documentresources.h"
#include "viewer/htmlpieces.h"
#include "viewer/wordconverter.h"

#include <QTextBrowser>
#include <QUrl>

class DocumentPane : public QTextBrowser {
    Q_OBJECT

public:
    // The narrowest pictureWidth().
    static constexpr int kMinShownWidth = 320;

    explicit DocumentPane(QWidget *parent = nullptr);
    ~DocumentPane() override;

    // Shows the file at path. Never blocks on a conversion and never throws.
    void Navigate(const QString &path);

    // The converter for Word 97-2003 files: a program name looked up in PATH,
    // or a path. It is run as
    //   program --charset=utf-8 --targetdir=DIR input.doc output.html
    // in a fresh temporary folder DIR holding a copy of the document.
    void setConverterProgram(const QString &program);

    // Time limit of one conversion, in milliseconds; the converter is killed
    // when it runs longer.
    void setConversionTimeout(int msec);

    // The limits documents are checked against.
    void setLimits(const orvel::doc::Limits &limits);
    const orvel::doc::Limits &limits() const;

    // Leaves the reading of a file given to Navigate to loadSlice() (see
    // above). Off by default.
    void setLoadInSlices(bool on);
    // True while the current file waits to be read or set.
    bool isLoadPending() const;
    // The next step of a load left to the owner; true while steps remain.
    bool loadSlice();
    // Does every step left of the current load now, so that the whole
    // document is there (as searching or printing it needs).
    void finishLoad();
    // True while pieces of the current document wait to be inserted.
    bool isPartial() const;
    // How much HTML one piece of a sliced load holds, in characters.
    static constexpr qsizetype kPieceChars = 5000;

    // True while a conversion runs for the current document.
    bool isConverting() const;
    // The temporary folder of the running conversion (empty when none).
    QString conversionFolder() const;

    // The widest a picture is held at: the width of the pane's page, at
    // least kMinShownWidth. A wider picture is scaled to it once, when it is
    // read, so that layout and zoom never handle the full image.
    int pictureWidth() const;

    // True while a large picture of the current document is unpacked in the
    // background (a transparent stand-in of its size is laid out meanwhile).
    bool isUnpackingPictures() const;

    // True when a note stands in place of the current document (also while
    // a conversion runs).
    bool showsNote() const;

    // Resources come only from the document's folder, by relative path; any
    // URL with a scheme or a host is refused, so a document never makes the
    // pane reach a network or read outside its folder. A picture request is
    // always answered with an image (a transparent pixel when refused), so
    // that Qt never opens a name by itself; pictures held in the document
    // (data: URLs) are decoded here under the same limits as files.
    QVariant loadResource(int type, const QUrl &name) override;

    // Start of the program: removes the conversion folders left in the
    // temporary folder by a run of the program that was killed.
    static void removeStaleConversionFolders() { orvel::ui::WordConverter::removeStaleFolders(); }
    // Name prefix of the conversion folders in QDir::tempPath().
    static QString conversionFolderPrefix() { return orvel::ui::WordConverter::folderPrefix(); }


protected:
    void showEvent(QShowEvent *event) override;
    // Selecting the whole document or copying from it completes it first.
    void keyPressEvent(QKeyEvent *event) override;

signals:
    // A file given to Navigate, or the rest of a converted document, waits
    // for loadSlice().
    void loadWaiting();

    // The pane shows the final content for the last Navigate: the document,
    // or a note in its place.
    void documentShown();

private:
    void load();
    void layOutWhileHidden();
    void showCurrent();
    void display();
    void appendPiece();
    QString piecePage(qsizetype i, bool blockBefore, bool blockAfter) const;
    void announceShown();
    void showNote(const QString &html);
    void showHtml(const QByteArray &bytes, bool converted);
    void startConversion(const QByteArray &bytes);
    void conversionFinished(const orvel::ui::WordConverter::Result &result);
    void pictureReady(const QList<QUrl> &names, const QImage &image);

    QString path_;
    QUrl url_;
    QString content_;    // HTML served for url_
    bool note_ = false;  // content_ is a note
    orvel::ui::DocumentResources resources_;

    orvel::doc::Limits limits_;
    orvel::ui::WordConverter converter_;

    // Where a load left to loadSlice() stands: nothing left to do, the file
    // waits to be read, the checked content waits to be set, pieces of it
    // wait to be inserted, the document waits to be laid out while the pane
    // is hidden. Reading is the step under way.
    enum class Stage { Done, Waiting, Reading, Read, Appending, LayingOut };
    bool sliced_ = false;
    bool inSlice_ = false;
    Stage stage_ = Stage::Done;
    orvel::ui::HtmlPieces pieces_; // the page of a sliced load, cut
    qsizetype nextPiece_ = 0;      // the next of pieces_ to insert
    QString firstPage_;            // the page served while its first piece is set
};
