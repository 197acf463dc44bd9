#include "forms/testpage.h"

#include "forms/OrvelUnitControls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

namespace orvel::ui {

namespace {

std::array<QGroupBox *, kTestSize> radioGroups(const TForm1Controls &ui)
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

} // namespace

void showTestDraw(const TForm1Controls &ui, const TestDraw &draw)
{
    const auto groups = radioGroups(ui);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        clearItems(groups[k]);
        groups[k]->setTitle(QString::fromStdString(draw.groups[k].caption));
        addItems(groups[k], draw.groups[k].items);
    }

    // New answers join the end of the window's focus chain; lay the page's
    // chain again: the answers of groups 1 to 5, then the "Далее" button, so
    // that Tab never reaches the button before every question has been
    // passed.
    QList<QWidget *> chain;
    for (QGroupBox *group : groups) {
        for (QRadioButton *item : group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
            chain << item;
    }
    chain << ui.Button1;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

std::array<std::int32_t, kTestSize> selectedAnswers(const TForm1Controls &ui)
{
    const auto groups = radioGroups(ui);
    std::array<std::int32_t, kTestSize> selected{};
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const QButtonGroup *buttons = itemGroup(groups[k]);
        selected[k] = buttons ? buttons->checkedId() : -1;
    }
    return selected;
}

} // namespace orvel::ui
