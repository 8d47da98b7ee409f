// The "&Language" menu of the main window.

#include "ui/mainwindow.h"

#include "core/language.h"
#include "core/links.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace qv::ui {

// One checkable entry for the automatic choice and one per language in the table, all in an
// exclusive group, so at most one shows checked. Each entry's data is the code that is stored when
// it is chosen.
void MainWindow::buildLanguageMenu()
{
    languageMenu = menuBar()->addMenu(QString());
    languageGroup = new QActionGroup(this);
    languageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

    // A stored code that is not in the table checks nothing.
    const QString setting = qv::core::languageSetting();

    automaticLanguageAction = languageMenu->addAction(QString());
    automaticLanguageAction->setCheckable(true);
    // The empty code stands for the automatic choice, both when it is stored and when the setting
    // is checked against it at build time.
    automaticLanguageAction->setData(QString());
    automaticLanguageAction->setChecked(setting.isEmpty());
    languageGroup->addAction(automaticLanguageAction);
    languageMenu->addSeparator();

    // Each language under its own name, so a user can find theirs whatever
    // the interface speaks now.
    for (const qv::core::LanguageEntry& language : qv::core::languages()) {
        // Only the title, the automatic entry and the translation entry get their text from
        // retranslateLanguageMenu; these native names stay as the table gives them.
        QAction* action = languageMenu->addAction(language.nativeName);
        action->setCheckable(true);
        action->setData(language.code);
        action->setChecked(language.code == setting);
        languageGroup->addAction(action);
    }

    languageMenu->addSeparator();
    helpTranslateAction = languageMenu->addAction(QString());
    connect(helpTranslateAction, &QAction::triggered, this, [] {
        QDesktopServices::openUrl(QUrl(QString::fromLatin1(qv::core::translationGuideAddress)));
    });

    // Stores the chosen code first, then applies the language that code resolves to, so the stored
    // setting and the interface move together.
    connect(languageGroup, &QActionGroup::triggered, this, [](QAction* action) {
        const QString choice = action->data().toString();
        qv::core::setLanguageSetting(choice);
        qv::core::applyLanguage(qv::core::effectiveLanguage(choice));
    });
}

void MainWindow::retranslateLanguageMenu()
{
    languageMenu->setTitle(tr("&Language"));
    automaticLanguageAction->setText(tr("Automatic (language of the system)"));
    helpTranslateAction->setText(tr("Help translate Quavermint..."));
}

} // namespace qv::ui
