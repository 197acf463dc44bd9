// What a screen reader learns of a tab bar whose tabs are shown one at a
// time: every tab, by its caption, with hidden tabs reported as invisible and
// offering no press (the toolkit's own interface reports them as showing and
// pressable), and the visible ones as it does. And of an editable combo box:
// its name is its label's text (the toolkit on Unix names it by the value
// typed in), its value the text, and its press opens the list.
#pragma once

class QComboBox;
class QTabBar;

namespace orvel::ui {

// Gives `bar` this interface (an interface made for it before is dropped).
void reportHiddenTabs(QTabBar *bar);

// Gives `box` the interface above.
void nameComboByLabel(QComboBox *box);

} // namespace orvel::ui
