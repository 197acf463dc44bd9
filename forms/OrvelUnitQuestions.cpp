// Knowledge test page: the bank, the draw of five questions, grading.
#include "forms/OrvelUnit.h"

#include "core/questions.h"
#include "forms/Error.h"
#include "widgets/handlerguard.h"
#include "forms/OrvelUnitControls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

namespace {

std::array<QGroupBox *, orvel::kTestSize> radioGroups(const TForm1Controls &ui)
{
    return {ui.RadioGroup1, ui.RadioGroup2, ui.RadioGroup3, ui.RadioGroup4, ui.RadioGroup5};
}

// The items of a radio group share one exclusive button group, which also
// numbers them 0..2 from the top.
QButtonGroup *itemGroup(QGroupBox *group)
{
    return group->findChild<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly);
}

// Removes all items of a radio group; the group is left with no selection.
void clearItems(QGroupBox *group)
{
    delete itemGroup(group);
    for (QRadioButton *item : group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
        delete item;
}

// Stacks the three items top to bottom in rows one text line high, centred
// on the space below the caption. The style's own padding of that space is
// a few pixels too generous for three lines of the window font in the
// designed 73-pixel height, so the rows may use it: otherwise the descenders
// of each line would be cut off.
void placeItems(QGroupBox *group, const QList<QRadioButton *> &items)
{
    const QRect space = group->contentsRect();
    const int count = static_cast<int>(items.size());
    const int row = std::max(group->fontMetrics().height(), space.height() / count);
    const int top = std::max(0, space.center().y() - row * count / 2);
    for (int i = 0; i < count; ++i)
        items[i]->setGeometry(space.left() + 8, top + i * row, space.width() - 16, row);
}

void addItems(QGroupBox *group, const std::array<std::string, 3> &texts)
{
    auto *buttons = new QButtonGroup(group);
    buttons->setExclusive(true);
    QList<QRadioButton *> items;
    int id = 0;
    for (const std::string &text : texts) {
        auto *item = new QRadioButton(QString::fromStdString(text), group);
        buttons->addButton(item, id++);
        items << item;
    }
    placeItems(group, items);
    for (QRadioButton *item : items)
        item->show();
}

// Index of the selected item counted from 0, or -1 when none is selected.
std::int32_t selectedIndex(QGroupBox *group)
{
    const QButtonGroup *buttons = itemGroup(group);
    return buttons ? buttons->checkedId() : -1;
}

} // namespace

void TForm1::SetQuestion(int n, const QString &text, const QString &a1, const QString &a2, const QString &a3)
{
    // Only bank numbers 1..10 exist; anything else would write outside the bank.
    if (n < 1 || n > 10)
        return;
    orvel::Question &q = session_.Questions[static_cast<std::size_t>(n)];
    q.Text = text.toStdString();
    q.Answers = {a1.toStdString(), a2.toStdString(), a3.toStdString()};
}

void TForm1::NewTest()
{
    const auto groups = radioGroups(*ui);
    for (QGroupBox *group : groups)
        clearItems(group);

    session_.rng.reseed();
    const orvel::TestDraw draw = orvel::drawTest(session_.Questions, session_.rng);
    session_.QuestionUsed = draw.QuestionUsed;
    session_.RightPos = draw.RightPos;

    for (std::size_t k = 0; k < groups.size(); ++k) {
        groups[k]->setTitle(QString::fromStdString(draw.groups[k].caption));
        addItems(groups[k], draw.groups[k].items);
    }

    // New answers join the end of the window's focus chain; lay the page's
    // chain again: the answers of groups 1 to 5, then the "Далее" button, so
    // that Tab never reaches the button before every question has been
    // passed.
    QList<QWidget *> chain;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        for (QRadioButton *item : groups[k]->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
            chain << item;
    }
    chain << ui->Button1;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::Button1Click()
{
    orvel::ui::runGuarded([this] {
        ErrorForm->ClearList();

        const auto groups = radioGroups(*ui);
        std::array<std::int32_t, orvel::kTestSize> selected{};
        for (std::size_t k = 0; k < groups.size(); ++k)
            selected[k] = selectedIndex(groups[k]);

        const std::vector<std::string> lines = orvel::gradeTest(selected, session_.RightPos, session_.language);
        session_.record.testGraded(static_cast<int>(lines.size()));
        ErrorForm->AddLines(lines);

        if (lines.empty()) {
            showPage(orvel::Page::Parameters);
            return;
        }
        ErrorForm->ShowWindow();
        NewTest();
    });
    emit recordChanged();
}
