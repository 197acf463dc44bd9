// The manual window ("Методические указания"): the program's three documents
// at hand on every exercise page. It is a top-level window of its own, created
// hidden after the four windows of the exercise, when first asked for or in
// idle time after the main window's first frame (a piece of the program's
// build queue). It shows
// the documents of the document folder in document panes (the same
// conversion of Word files and the same notes for missing files as the
// pages), one tab per document, with back/forward, find in text, zoom,
// printing and export to PDF. Its size, position, zoom and last document are
// kept between runs. The tool bar, the search, the zoom, the printing and
// the settings each have a file of their own (manualtoolbar, manualsearch,
// manualzoom, manualprint with manualwindowprint, manualwindowsettings),
// which the window uses and which know nothing of it.
#pragma once

#include "core/language.h"
#include "manual/manualwindowhistory.h"
#include "manual/manualwindowprint.h"
#include "manual/manualwindowsettings.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class DocumentPane;
class QLineEdit;
class QPagedPaintDevice;
class QPrinter;
class QTabWidget;

namespace orvel::manual {
class ManualToolBar;
}
namespace orvel::ui {
class ElidedLabel;
class Prompts;
}

class ManualWindow : public QWidget {
    Q_OBJECT

public:
    // The documents in tab order.
    enum Document { Theory = 0, MatrixNote = 1, FastTransform = 2 };
    static constexpr int kDocumentCount = 3;
    // The file of a document in the documents' folder: each language has
    // documents of its own.
    static QString fileName(int document, orvel::Language language);

    // The window's texts follow the installed translation; `language`
    // chooses the documents it shows. Its handlers are guarded, and their
    // errors shown, by `prompts`, which outlives the window.
    ManualWindow(orvel::Language language, const orvel::ui::Prompts &prompts, QWidget *parent = nullptr);
    orvel::Language language() const { return language_; }
    ~ManualWindow() override;

    // Folder of the documents; the current directory unless set. Setting it
    // drops what the panes show, and they read the files again when shown.
    void setDocumentFolder(const QString &folder);
    QString documentFolder() const;

    // Shows the window (raised and active) at a document; a non-empty anchor
    // scrolls to that named place, a missing one leaves the document at its
    // top. The move is recorded for back/forward.
    void openAt(int document, const QString &anchor = QString());
    // Shows the window as it was left.
    void showAndRaise();

    int currentDocument() const;
    DocumentPane *currentPane() const;

    // Back and forward through the places visited: documents chosen, sections
    // opened and links followed inside a document.
    bool canGoBack() const;
    void goBack();
    void goForward();

    // Find in the current document, from the current match or cursor when it
    // is in view, else from the top of the view (its bottom backward), onward
    // (or backward), continuing from the other end when the end is reached. The
    // letters' case, "е"/"ё", and superscript digits and minus versus their
    // plain forms are not told apart, so "N⁻¹" finds N with a raised −1.
    // Returns false (and shows "Не найдено") when the text is nowhere.
    bool find(const QString &text, bool backward = false);
    void findNext();
    void findPrevious();
    // The line under the tool bar: find results and messages (in full; the
    // line shows it cut to the window's width).
    QString statusText() const;

    int zoomPercent() const;
    void setZoomPercent(int percent);
    void zoomIn();
    void zoomOut();
    void zoomReset();

    // The current document on paper (see ManualPrinting): printTo() paints
    // it; exportPdf() and print() say on the status line what came of it,
    // and show a failure in the error box as well.
    bool printTo(QPagedPaintDevice *device);
    bool exportPdf(const QString &file);
    bool print(QPrinter *printer);

    // Chooses the PDF file for the export button; a file dialog unless
    // replaced (tests replace it). An empty name cancels.
    using FileChooser = orvel::manual::ManualPrinting::FileChooser;
    void setPdfFileChooser(FileChooser chooser);

    // Writes size, position, zoom and current document to the settings,
    // unless the settings file (or its lock) is not a regular file.
    void saveSettings() const;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void buildInterface();
    void connectCommands();
    void restoreSettings();
    bool findFrom(const QString &text, bool backward, bool again);
    orvel::manual::PaperSource paperSource();
    bool showOutcome(const std::optional<orvel::manual::PrintOutcome> &outcome);
    void ensureLoaded(int document);
    void fitPane(int document);
    void paneShown(int document);
    void scrollToPlace(int document, const QString &anchor);
    void scrollToPosition(int document, int position);
    orvel::manual::ReadingSpot currentPlace() const;
    int topPosition(int document) const;
    void pushHistory(const orvel::manual::ReadingSpot &from);
    void goTo(const orvel::manual::ReadingSpot &place);
    void tabChosen(int index);
    void updateNavigation();
    void applyZoom(int document);
    void setStatus(const QString &text, bool warning);

    orvel::Language language_;
    const orvel::ui::Prompts &prompts_;
    QTabWidget *tabs_ = nullptr;
    DocumentPane *panes_[kDocumentCount] = {};
    orvel::manual::ManualToolBar *bar_ = nullptr;
    QLineEdit *findEdit_ = nullptr;
    orvel::ui::ElidedLabel *status_ = nullptr;

    QString folder_;
    bool loaded_[kDocumentCount] = {};
    bool ready_[kDocumentCount] = {};
    QString pendingAnchor_[kDocumentCount];
    int pendingPosition_[kDocumentCount] = {-1, -1, -1};
    double appliedZoom_[kDocumentCount] = {1.0, 1.0, 1.0};
    int zoom_ = 100;
    orvel::manual::ManualHistory history_;
    QFont baseFont_;             // the panes' font at 100 %
    int lastTab_ = -1;
    bool placed_ = false;        // has a position: remembered or chosen
    bool switching_ = false;     // a tab change made by the window itself
    int positionAtInput_ = -1;   // top of the view when a click or key arrived
    orvel::manual::ManualPrinting printing_;
    orvel::manual::ManualSettings settings_;
};
