// The main window: eight pages of one page control, shown one at a time in a
// fixed order, and the handlers of every page. The handlers of each page live
// in a source file of their own (OrvelUnit*.cpp); each reads the controls,
// calls the core and writes the results back.
//
// The window is built in two steps, so that it appears quickly: the window,
// its page control, every tab sheet and the title page are built with it;
// the controls of the other pages are built on the tab sheets already there,
// one page at a time in the order the student meets them, in idle turns
// after the window's first frame (or at the first turn of the event loop
// when the window is not shown by then), and at once when a page is
// displayed or one of its handlers runs before that. A page built later has
// exactly the designed controls, texts and states. A page's document is read
// in the idle turn after its page, or after the window's next frame when a
// press built the page.
#pragma once

#include "core/documentfiles.h"
#include "core/page.h"
#include "core/session.h"
#include "core/titleblock.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QTabWidget;
struct TForm1Controls;
namespace orvel::ui {
class PageGate;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The window works on `session`, which outlives it.
    explicit TForm1(orvel::LabSession &session, QWidget *parent = nullptr);
    ~TForm1() override;

    // The run of the exercise the handlers work on.
    orvel::LabSession &session() const { return session_; }

    // Displays `page` as the one visible tab, its first control taking the
    // keyboard when it appears. This is the only way the displayed page
    // changes: the page gate undoes or stops every other.
    void showPage(orvel::Page page);
    orvel::Page currentPage() const { return current_; }
    QWidget *pageWidget(orvel::Page page) const;

    // What code outside the window works with: the page control, and the
    // title page's texts that head the report.
    QTabWidget *pages() const;
    orvel::TitleBlock titleBlock() const;
    // The designed controls, for the window's own accessibility and
    // readability code; a control of a page not built yet is null.
    const TForm1Controls &designed() const { return *ui; }

    // The building of the pages (see above). ensurePage builds one page
    // now if it is not built yet; buildAllPages builds every page still
    // missing, as the idle turns would.
    bool isPageBuilt(orvel::Page page) const;
    bool allPagesBuilt() const;
    void ensurePage(orvel::Page page);
    void buildAllPages();

    // Knowledge test.
    void SetQuestion(int n, const QString &text, const QString &a1, const QString &a2, const QString &a3);
    void NewTest();

    // Matrix page set-up, run when the parameters are accepted.
    void MatrixPageSetup();

    // Restored work goes on at the page reached, or the nearest one that
    // the record shows the flow to have allowed, with `checkIdx` the
    // element the convolution page asked for (OrvelUnitResume.cpp).
    void resumeAt(orvel::Page reached, std::int32_t checkIdx);

    // Walkthrough.
    void DrawButterflies();
    void ClearInputRow();
    // The line that ends the walkthrough ("workDoneNote").
    void showWorkDone();

signals:
    // Another page is displayed (emitted by showPage).
    void pageChanged(orvel::Page page);
    // A handler has added to the lab record (emitted when it is done).
    void recordChanged();
    // The controls of page have just been built (emitted once per page
    // built after the window; the others are built from the start).
    void pageBuilt(orvel::Page page);

public slots:
    // The slots by page, in the order the pages are shown, with their
    // buttons' captions and the source file of their handlers.

    // Start-up: the documents, the test and the title page (OrvelUnit.cpp).
    void FormCreate();

    // Title page, "Далее" (OrvelUnit.cpp).
    void Button13Click();
    // Theory page, "Далее" (OrvelUnit.cpp).
    void Button12Click();

    // Knowledge test page, "Далее" (OrvelUnitQuestions.cpp).
    void Button1Click();

    // Parameters page, "Далее" (OrvelUnitParameters.cpp).
    void Button2Click();

    // Matrix page, "Проверить" and then "Далее" (OrvelUnitMatrices.cpp).
    void Button3Click();
    void Button8Click();

    // Convolution page (OrvelUnitConvolution.cpp): "Автосверка" (check box),
    // "Выполнить ТЧП", "Проверить ", "Выполнить обратное ТЧП", "График".
    void CheckBox1Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button10Click();
    // Convolution page, "Далее": on to the fast-transform theory page, and
    // the walkthrough's diagram drawn ahead (OrvelUnitWalkthrough.cpp).
    void Button7Click();

    // Fast-transform theory page, "Далее" (OrvelUnit.cpp).
    void Button11Click();

    // Walkthrough page, "Далее" (OrvelUnitWalkthrough.cpp).
    void Button9Click();

protected:
    bool event(QEvent *event) override;

private:
    void connectHandlers(QWidget *root);
    void prepareControls(QWidget *sheet);
    void buildPage(orvel::Page page);
    void startPage(orvel::Page page);
    QString documentPath(orvel::DocumentFile file) const;
    void startIdleBuilding();
    void buildNextInIdle();
    void keepLaterControlsLast(QWidget *before);
    bool mayLeaveConvolution();
    // What the convolution page's "Далее" leaves on the pages after it:
    // the caption naming the element asked for; the walkthrough's heading
    // row and diagram. replayWalk takes the walkthrough's passed steps
    // again with the rows the record kept.
    void showAskedElement();
    void prepareWalk();
    void replayWalk();

    orvel::LabSession &session_;
    const std::unique_ptr<TForm1Controls> ui;
    // Which pages are built, by orvel::Page.
    std::array<bool, orvel::kPageOrder.size()> built_{};
    bool idleBuilding_ = false;
    // Whether leaving the convolution page was asked about.
    bool leaveAsked_ = false;
    // What FormCreate hands to the pages built after it.
    bool created_ = false;
    QString documentDir_;
    QColor canvasGround_;
    // The last focusable control the window's own building put into its
    // focus chain; controls added from outside afterwards are kept after
    // the pages' controls.
    QWidget *chainEnd_ = nullptr;
    orvel::Page current_ = orvel::Page::Title;
    orvel::ui::PageGate *pageGate_ = nullptr;
};

extern TForm1 *Form1;
