// The main window: eight pages of one page control, shown one at a time in a
// fixed order, and the handlers of every page. The handlers of each page live
// in a source file of their own (OrvelUnit*.cpp); each reads the controls,
// calls the core and writes the results back.
//
// The window builds every page's controls with it, as the designed window
// does; what is costly is left to the build queue it is given: each page's
// document is read, set and laid out there in short slices after the first
// frame, the displayed page's first.
#pragma once

#include "core/documentfiles.h"
#include "core/page.h"
#include "core/session.h"
#include "core/titleblock.h"
#include "widgets/buildqueue.h"

#include <QColor>
#include <QWidget>

#include <QHash>

#include <array>
#include <cstdint>
#include <memory>

class DocumentPane;
class QTabWidget;
struct TForm1Controls;
namespace orvel::ui {
class PageGate;
class Prompts;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The window works on `session`, builds its documents through `queue`
    // and guards its handlers (and asks its questions) with `prompts`; all
    // three outlive it.
    TForm1(orvel::LabSession &session, orvel::ui::BuildQueue &queue, const orvel::ui::Prompts &prompts,
           QWidget *parent = nullptr);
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
    // readability code.
    const TForm1Controls &designed() const { return *ui; }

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

private:
    void connectHandlers();
    void prepareControls();
    void loadInQueue(DocumentPane *pane);
    QString documentPath(orvel::DocumentFile file) const;
    bool mayLeaveConvolution();
    // What the convolution page's "Далее" leaves on the pages after it:
    // the caption naming the element asked for; the walkthrough's heading
    // row and diagram. replayWalk takes the walkthrough's passed steps
    // again with the rows the record kept.
    void showAskedElement();
    void prepareWalk();
    void replayWalk();

    orvel::LabSession &session_;
    orvel::ui::BuildQueue &queue_;
    const orvel::ui::Prompts &prompts_;
    const std::unique_ptr<TForm1Controls> ui;
    // The latest load of each page's document, as the queue builds it.
    QHash<DocumentPane *, orvel::ui::BuildQueue::Piece> loads_;
    // Whether leaving the convolution page was asked about.
    bool leaveAsked_ = false;
    QString documentDir_;
    orvel::Page current_ = orvel::Page::Title;
    orvel::ui::PageGate *pageGate_ = nullptr;
};

extern TForm1 *Form1;
