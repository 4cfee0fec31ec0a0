#pragma once
// The about dialog: the program's version and a panel of credits that
// scrolls upwards in an endless loop, one pixel every 25 ms. A click on the
// free space of the panel or its viewport pauses and resumes the
// scrolling; the link picture opens the maker's web site. Its texts are
// fixed English ones in every interface language.

#include <QDialog>
#include <QUrl>
#include <functional>

class QTimer;

namespace velmora {

class ClickablePanel;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    // Opens an address in the user's browser; tests give their own.
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit AboutDialog(QWidget* parent = nullptr, UrlOpener openUrl = openInBrowser);

    // The maker's web site, opened by the link picture.
    [[nodiscard]] static QUrl webSite();
    static void openInBrowser(const QUrl& address);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildCredits();
    void scrollOnePixel();
    void toggleScrolling();

    UrlOpener openUrl_;
    ClickablePanel* viewport_;  // Picture1
    ClickablePanel* panel_;     // Picture2
    QTimer* timer_;             // Timer1
};

}  // namespace velmora
