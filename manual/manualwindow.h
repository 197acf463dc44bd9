// The manual window ("Методические указания"): the program's three documents
// at hand on every exercise page. It is a top-level window of its own, created
// hidden after the four windows of the exercise, when first asked for or in
// idle time after the main window's first frame (ManualOnDemand). It shows
// the documents of the document folder in document panes (the same
// conversion of Word files and the same notes for missing files as the
// pages), one tab per document, with back/forward, find in text, zoom,
// printing and export to PDF. Its size, position, zoom and last document are
// kept between runs. The tool bar, the search, the zoom, the printing and
// the settings each have a file of their own (manualtoolbar, manualsearch,
// manualzoom, manualprint, manualwindowsettings.cpp).
#pragma once

#include "core/language.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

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

    // Zoom limits and steps, in percent of the document's own size.
    static constexpr int kZoomMin = 50;  // as orvel::manual::kZoomMin
    static constexpr int kZoomMax = 300; // as orvel::manual::kZoomMax
    static const std::vector<int> &zoomSteps();

    // The window's texts follow the installed translation; `language`
    // chooses the documents it shows.
    explicit ManualWindow(orvel::Language language, QWidget *parent = nullptr);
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
    DocumentPane *pane(int document) const;
    DocumentPane *currentPane() const;

    // Back and forward through the places visited: documents chosen, sections
    // opened and links followed inside a document.
    bool canGoBack() const;
    bool canGoForward() const;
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

    // Prints the current document at its own size (not zoomed), at reading
    // size, dark on white. Returns false when the output could not be
    // written.
    bool printTo(QPagedPaintDevice *device);
    // Writes the current document as a PDF (A4) to `file`, whole or not at
    // all: anything but a regular file or a new name is refused, and the old
    // file stays until the new one is complete. A failure is shown in the
    // error box and on the status line.
    bool exportPdf(const QString &file);
    // Prints on a printer as the print dialog set it up; printing to a file
    // writes it as exportPdf() does.
    bool print(QPrinter *printer);

    // Chooses the PDF file for the export button; a file dialog unless
    // replaced (tests replace it). An empty name cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    void setPdfFileChooser(FileChooser chooser);

    // Writes size, position, zoom and current document to the settings,
    // unless the settings file (or its lock) is not a regular file.
    void saveSettings() const;
    static QString settingsFile();

signals:
    // The current pane shows its final content (document or note) and any
    // pending scroll to a section is done.
    void documentReady();

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Place {
        int document = 0;
        int position = 0; // character at the top of the view
    };

    void buildInterface();
    void connectCommands();
    void restoreSettings();
    void keepOnScreen();
    bool findFrom(const QString &text, bool backward, bool again);
    bool reportFailure(const QString &file, const QString &why);
    void ensureLoaded(int document);
    void fitPane(int document);
    void placeNear(const QWidget *other);
    void paneShown(int document);
    void scrollToPlace(int document, const QString &anchor);
    void scrollToPosition(int document, int position);
    Place currentPlace() const;
    int topPosition(int document) const;
    void pushHistory(const Place &from);
    void goTo(const Place &place);
    void tabChosen(int index);
    void updateNavigation();
    void applyZoom(int document);
    void setStatus(const QString &text, bool warning);
    void printCurrent();
    void exportCurrent();

    orvel::Language language_;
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
    std::vector<Place> backStack_;
    std::vector<Place> forwardStack_;
    QFont baseFont_;             // the panes' font at 100 %
    int lastTab_ = -1;
    bool placed_ = false;        // has a position: remembered or chosen
    bool shown_ = false;         // has been shown (its frame is known)
    bool switching_ = false;     // a tab change made by the window itself
    int positionAtInput_ = -1;   // top of the view when a click or key arrived
    FileChooser chooser_;
};

