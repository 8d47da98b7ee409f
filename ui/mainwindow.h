#pragma once

#include <QMainWindow>
#include <QPointer>

namespace qv::device {
class MiniLabDevice;
}

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;

// The program's only main window. It owns the working objects (controller
// link, sound engine, updater), lays out the header, sound panel, drawn
// controller and playing hint, and builds the menus.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs once, right after the window is first shown.
    void startUp();
    void retranslate();
    void updateConnectionText();
    void onProblem(const QString& message);
    void onConnectedChanged(bool connected);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildCentralWidget();
    void buildMenus();
    void buildLanguageMenu();
    void retranslateLanguageMenu();

    // Created first and destroyed first (see the destructor).
    qv::device::MiniLabDevice* device = nullptr;

    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* connectionLabel = nullptr;
    QLabel* hintLabel = nullptr;
    QPushButton* reconnectButton = nullptr;
    QString lastProblem;

    QMenu* fileMenu = nullptr;
    QAction* quitAction = nullptr;

    QMenu* keyboardMenu = nullptr;
    QAction* reconnectAction = nullptr;

    QMenu* languageMenu = nullptr;
    QAction* automaticLanguageAction = nullptr;
    QActionGroup* languageGroup = nullptr;
    QAction* helpTranslateAction = nullptr;
};
