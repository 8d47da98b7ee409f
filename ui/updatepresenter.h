#pragma once

#include <QObject>
#include <QPointer>

namespace qv::update {
class Updater;
struct CheckResult;
struct Error;
struct Release;
}
class QProgressDialog;
class QWidget;

namespace qv::ui {

// Shows the release check's findings on a window: its messages, the offer of
// a newer release and the download's progress; what the user decides there
// goes back to the updater as calls. A check at start-up shows nothing but a
// newer release the user has not skipped, and only one offer or message is
// open at a time. Once an installer has started the program quits, so that
// the installer can replace it; so it does once the AppImage it ran from has
// been replaced and the new one started.
class UpdatePresenter : public QObject
{
    Q_OBJECT

public:
    // The dialogs are modal to window, whose child the presenter becomes.
    UpdatePresenter(qv::update::Updater& updater, QWidget* window);

private:
    void showCheck(const qv::update::CheckResult& result);
    void showCheckError(const qv::update::Error& error);
    // Runs the offer and carries out the user's answer.
    void offer(const qv::update::Release& release, bool skipped);
    void openPage(const qv::update::Release& release);
    void startDownload(const qv::update::Release& release);
    void showProgress(qint64 received, qint64 total);
    void onDownloadFinished(const qv::update::Release& release, const QString& path);
    void onDownloadFailed(const qv::update::Release& release, const qv::update::Error& error);
    void onInstallFailed(const QString& path, const qv::update::Error& error);
    void dismissProgress();
    // Marks a dialog or message as open until the returned guard goes.
    auto markShowing();

    qv::update::Updater& updater;
    QWidget* window;
    QPointer<QProgressDialog> progress;
    bool showing = false;
};

} // namespace qv::ui
