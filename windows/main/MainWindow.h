#pragma once
// The main window: the menus and the tool bar, made from one table of
// commands, the editor between them and the status bar. It owns no show
// data: every command forwards to the file commands, to the commands on the
// show or to a window it opens.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "platform/widgets/WindowOnDemand.h"

class QAction;
class QDialog;
class QToolButton;
class FileCommands;
class ScreenEditor;
class ShowCommands;
class StatusBar;
struct ProjectionOptions;

namespace plat {
class MenuShortcuts;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The editor, made with this window, and the windows its menus open,
    // each made once, when first opened.
    struct Windows {
        ScreenEditor* editor = nullptr;
        plat::WindowOnDemand<QDialog> about;
        plat::WindowOnDemand<QDialog> calendar;
        plat::WindowOnDemand<QDialog> clock;
        plat::WindowOnDemand<QDialog> calculator;
    };
    void setWindows(const Windows& w);

    // A command of the menus by its object name ("newAction", "playAction"...).
    QAction* command(const QString& name) const;
    // Every command that needs a show, enabled for the rest of the run.
    void enableShowCommands();
    // The file commands and the commands on the show, once there is an
    // editor; nullptr before.
    FileCommands* files() const { return files_.get(); }
    ShowCommands* showCommands() const { return showCommands_.get(); }
    // The file the window associates with the show; empty: no name yet.
    QString showPath() const;
    void setShowPath(const QString& path);
    // How "Exécuter" projects the show: the Diaporama menu's options.
    ProjectionOptions projectionOptions() const;
    StatusBar* statusPanel() const { return statusBar_; }
    // The desktop session asks whether it may end; mayAsk: whether the
    // session manager lets the program ask the user. Gives the answer.
    bool queryEndSession(bool mayAsk);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct ToolButton;
    struct Command;
    struct Menu;
    std::vector<Menu> commandTable();
    void makeMenusAndToolBar();
    QAction* addCommand(QMenu* menu, const Command& command);
    QToolButton* addToolButton(const ToolButton& button, QAction* action);
    // A command that runs a file command or a command on the show, once there is an editor.
    std::function<void()> onFiles(void (FileCommands::*command)());
    std::function<void()> onShow(std::function<void(ShowCommands&)> command);
    std::function<void()> openModal(plat::WindowOnDemand<QDialog> Windows::*window);
    void fitPicturesChanged();
    // "Annuler" and "Rétablir": enabled when there is something to take back
    // or bring again, their hints naming it.
    void showHistoryCommands();
    bool isChecked(const char* option) const;
    void addScreenFromToolBar();

    Windows windows_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<ShowCommands> showCommands_;
    bool showCommandsEnabled_ = false;
    plat::MenuShortcuts* shortcuts_;
    QWidget* toolBar_;
    StatusBar* statusBar_;
};
