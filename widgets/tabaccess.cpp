/*
 * Replaces Qt's accessibility interfaces for tab bars and combo boxes that carry a marker
 * property. The two public functions at the end install a factory, set the marker and drop the
 * interface made earlier, so the next query runs the factory, which picks the class by the marker.
 * A marked tab bar hands out one child interface per tab, made on demand and kept by index. Each
 * child reads the bar live, so captions, visibility and selection are current at every question.
 */
#include "widgets/tabaccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

namespace orvel::ui {

namespace {

const char *const kHiddenTabsProperty = "orvelReportsHiddenTabs";
const char *const kComboByLabelProperty = "orvelComboNamedByLabel";

// Turns a caption with mnemonics into plain text. Doubled ampersands are parked as character 1
// while the single ones are removed, then come back as one: "Save && &Exit" gives "Save & Exit".
QString spoken(QString caption)
{
    return caption.replace(QLatin1String("&&"), QChar(0x1)).remove(QLatin1Char('&')).replace(QChar(0x1), QLatin1Char('&'));
}

// One tab as an accessible child. A tab is no QObject, so object() is null, and the parent and
// window are reached through the bar.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabInterface(QTabBar *bar, int index) : bar_(bar), index_(index) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, so its address differs from
        // `this`, and a void pointer would lose the adjustment.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    // False once the bar is destroyed, as the QPointer is then null, or when the bar has shrunk to
    // `index_` tabs or fewer.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QAccessibleInterface *p = parent();
        return p ? p->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return spoken(bar_->tabText(index_));
        if (t == QAccessible::Description)
            return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!shown())
            return {};
        const QRect r = bar_->tabRect(index_);
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A hidden tab reports these two flags and nothing else, so it is neither selectable nor
        // focusable even if it is the bar's current one.
        if (!shown()) {
            s.invisible = true;
            s.offscreen = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.disabled = !bar_->isTabEnabled(index_);
        s.selected = bar_->currentIndex() == index_;
        s.focused = s.selected && bar_->hasFocus();
        return s;
    }

    QStringList actionNames() const override
    {
        return shown() && bar_->isTabEnabled(index_) ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &name) override
    {
        // Asks actionNames() again at the moment of the press, so a tab hidden or disabled since
        // the names were read is not switched to.
        if (name == pressAction() && !actionNames().isEmpty())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The order counts: isValid() guards the null bar before it is used. With the bar itself not
    // visible, no tab counts as shown.
    bool shown() const { return isValid() && bar_->isVisible() && bar_->isTabVisible(index_); }

    QPointer<QTabBar> bar_;
    int index_;
};

class TabBarInterface : public QAccessibleWidget {
public:
    explicit TabBarInterface(QTabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarInterface() override
    {
        // The tab interfaces have no QObject whose end would remove them from Qt's cache, so the
        // bar's interface deletes those it registered.
        for (const QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Hidden tabs are counted too, which keeps child indexes equal to the bar's tab indexes.
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // An index not asked for before yields 0, which is no id, and leads on to making the
        // interface.
        if (const QAccessible::Id id = tabs_.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new TabInterface(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches only the tabs already handed out; a pointer from elsewhere gives -1.
        for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        // An empty bar has current index -1, for which child() returns null.
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, while tabRect() is in the bar's own.
        const QPoint at = bar()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < bar()->count(); ++i) {
            if (bar()->isTabVisible(i) && bar()->tabRect(i).contains(at))
                return child(i);
        }
        return nullptr;
    }

private:
    QTabBar *bar() const { return static_cast<QTabBar *>(object()); }
    // Ids of the registered tab interfaces by tab index; mutable because the const child() fills
    // it.
    mutable QHash<int, QAccessible::Id> tabs_;
};

// The widget interface is an action interface already.
class ComboInterface : public QAccessibleWidget {
public:
    explicit ComboInterface(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        if (t == QAccessible::Name) {
            // The name is the first of these that is not empty: the box's own accessible name, its
            // label's text, the current text. With several labels the last one counts.
            QString name = box()->accessibleName();
            if (name.isEmpty()) {
                for (const auto &[label, relation] : relations(QAccessible::Label))
                    name = label->text(QAccessible::Name);
            }
            return name.isEmpty() ? box()->currentText() : name;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction())
            box()->showPopup();
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(object()); }
};

// Null for unmarked objects leaves them to Qt's other factories and its own interfaces.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *bar = qobject_cast<QTabBar *>(object); bar && bar->property(kHiddenTabsProperty).toBool())
        return new TabBarInterface(bar);
    if (auto *box = qobject_cast<QComboBox *>(object); box && box->property(kComboByLabelProperty).toBool())
        return new ComboInterface(box);
    return nullptr;
}

// An interface made before the object was marked is dropped: the next
// question gets this one.
void dropMadeInterface(QObject *object)
{
    // Where no interface existed, the query makes one, which is dropped again.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void installFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void reportHiddenTabs(QTabBar *bar)
{
    if (!bar)
        return;
    installFactoryOnce();
    // The marker must be set before the drop: the factory reads it, and an interface made without
    // it would stay cached.
    bar->setProperty(kHiddenTabsProperty, true);
    dropMadeInterface(bar);
}

void nameComboByLabel(QComboBox *box)
{
    if (!box)
        return;
    installFactoryOnce();
    box->setProperty(kComboByLabelProperty, true);
    dropMadeInterface(box);
}

} // namespace orvel::ui
