// The main window's designed controls in one place: the window with its page
// control and the title page (OrvelUnit.ui), and the other pages
// (TabSheet1.ui ... TabSheet7.ui, each set up on its existing tab sheet).
#pragma once

#include "ui_OrvelUnit.h"
#include "ui_TabSheet1.h"
#include "ui_TabSheet2.h"
#include "ui_TabSheet3.h"
#include "ui_TabSheet4.h"
#include "ui_TabSheet5.h"
#include "ui_TabSheet6.h"
#include "ui_TabSheet7.h"

struct TForm1Controls : Ui::TForm1,
                        Ui::TabSheet1Page,
                        Ui::TabSheet2Page,
                        Ui::TabSheet3Page,
                        Ui::TabSheet4Page,
                        Ui::TabSheet5Page,
                        Ui::TabSheet6Page,
                        Ui::TabSheet7Page {};
