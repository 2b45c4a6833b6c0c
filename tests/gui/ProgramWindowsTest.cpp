// The program's windows as start-up makes them, and as the program's end
// takes them apart.
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

#include "Seam.h"
#include "platform/NumberField.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/shell/ProgramWindows.h"

// The program ends with the focus in a field (start-up ended at once, the
// end of a desktop session): the fields go after the main window's commands,
// and the focus leaving them must reach nothing of a window half taken apart.
TEST(ProgramWindowsEnd, WithTheFocusInAField)
{
    Seam seam;
    for (const bool delayField : {false, true}) {
        auto windows = std::make_unique<ProgramWindows>();
        windows->start();
        QApplication::processEvents();
        QWidget* field = delayField ? static_cast<QWidget*>(windows->editor->delaySpin) : windows->editor->titleEdit;
        field->setFocus();
        ASSERT_EQ(QApplication::activeWindow(), &windows->mainWindow);
        ASSERT_TRUE(field->hasFocus());
        windows.reset();
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
}
