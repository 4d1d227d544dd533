// Start-up: the application, the game data, the four windows; the run ends when the gate closes.

#include <malloc.h>

#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <cstdio>
#include <exception>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "data/EmbeddedContainer.h"
#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "engine/GameFonts.h"
#include "host/Accessibility.h"
#include "host/Application.h"
#include "host/CommandLine.h"
#include "host/DisplayOpening.h"
#include "host/SessionBus.h"
#include "host/TerminationSignals.h"
#include "host/windows/AccessGateWindow.h"
#include "host/windows/HostWindows.h"

namespace {

// Start-up failures end the program before any window shows: the message on stderr and in a box.
int failStartUp(const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(valdorn::errorBoxText(message)));
    QMessageBox::critical(nullptr, valdorn::kApplicationTitle, valdorn::errorBoxText(message));
    return 1;
}

// The program's icon in the sizes a title bar or task bar draws. The larger ones are for the desktop's
// icon theme, where they are installed; here each would be decoded and sent with every window.
// Decoded on a thread of its own (the first picture Qt decodes has it look for image plugins too)
// while the gate's faces are registered and the gate is made; an error names the picture.
std::future<valdorn::Expected<std::vector<QImage>>> decodeIcon(const valdorn::AssetLibrary& assets) {
    constexpr int kLargestWindowIcon = 64;
    const QString prefix = QStringLiteral("icon/app-");
    std::vector<std::pair<QString, QByteArray>> encoded;
    for (const QString& name : assets.imageNames()) {
        if (!name.startsWith(prefix)) continue;
        bool isSize = false;
        const int size = name.mid(prefix.size()).section(u'.', 0, 0).toInt(&isSize);
        if (isSize && size <= kLargestWindowIcon) encoded.emplace_back(name, assets.data(name));
    }
    return std::async(std::launch::async, [encoded = std::move(encoded)] {
        std::vector<QImage> sizes;
        for (const auto& [name, bytes] : encoded) {
            auto picture = valdorn::decodeGamePicture(name, bytes);
            if (!picture) return valdorn::Expected<std::vector<QImage>>::failure(picture.error());
            sizes.push_back(std::move(*picture));
        }
        return valdorn::Expected<std::vector<QImage>>(std::move(sizes));
    });
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version are answered without a display: only a plain core application exists yet.
    {
        const QCoreApplication commandLine(argc, argv);
        if (const auto done = valdorn::answerCommandLine(QCoreApplication::arguments())) return *done;
    }
    // Pictures (photographs, frames, device-size copies) get memory of their own from the system and
    // give it back when freed, rather than fragmenting the heap, which glibc would do by default once
    // it has seen a few large blocks freed. Below a megabyte, blocks come from the heap: the raster
    // engine takes a few hundred kilobytes for every clip it sets, several times a frame, and memory of
    // its own each time would cost a map, page faults and an unmap per clip.
    constexpr int kOwnMemoryFromBytes = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMemoryFromBytes);
    // Nor is the top of the heap given back the moment such a block is freed, only to be asked for
    // again in the next frame; a new screen still gives back all it can (malloc_trim).
    mallopt(M_TRIM_THRESHOLD, kOwnMemoryFromBytes);
    // One heap for every thread: frames are drawn on whichever thread of Qt's pool is free, and each
    // would otherwise keep a heap of its own filled with the same kind of caches and holes. The
    // threads seldom allocate at once (the main thread waits while a frame is drawn).
    mallopt(M_ARENA_MAX, 1);
    // While the program has one thread (the application starts Qt's).
    valdorn::settleSessionBus();
    std::optional<valdorn::DisplayOpening> opening(std::in_place, valdorn::noDisplayMessage());
    Application app(argc, argv);
    opening.reset();
    valdorn::installAccessibility();
    valdorn::TerminationSignals termination;
    // The installed desktop entry's id: the task bar and the window manager find its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VALDORN5_APP_ID));
    // The gate's closing ends the run, also while modal windows still stand in front of it.
    app.setQuitOnLastWindowClosed(false);

    valdorn::AssetLibrary assets;
    if (const auto error = valdorn::loadGameData(assets)) return failStartUp(*error);
    auto iconSizes = decodeIcon(assets);
    // The gate draws with these faces only; the other windows' faces are registered once it shows.
    if (const auto error = valdorn::registerGameFonts(assets, valdorn::fonts::hostWindowFaceItems()))
        return failStartUp(*error);
    // Loading read the whole container to index it; the gate needs little of it.
    valdorn::releaseEmbeddedPages();

    // The gate is made while the icon is decoded; a failure to make it is reported once the icon is
    // set, so its error box carries the icon as every other window does.
    std::optional<valdorn::HostWindows> windows;
    std::optional<QString> windowsError;
    try {
        windows.emplace(assets);
    } catch (const std::exception& error) {
        windowsError = QString::fromUtf8(error.what());
    }
    // Before the gate shows: the window manager and the task bar read it as they map the window.
    const auto icon = iconSizes.get();
    if (!icon) return failStartUp(icon.error());
    QIcon applicationIcon;
    for (const QImage& size : *icon) applicationIcon.addPixmap(QPixmap::fromImage(size));
    app.setWindowIcon(applicationIcon);
    if (windowsError) return failStartUp(*windowsError);

    try {
        QObject::connect(&windows->gate(), &QDialog::finished, &app, &QCoreApplication::quit);
        // Nothing is lost by ending at once: every save is on disk as soon as it is made.
        QObject::connect(&termination, &valdorn::TerminationSignals::received, &app,
                         [&windows] { windows->closeAll(); });
        windows->gate().show();
        return app.exec();
    } catch (const std::exception& error) {
        return failStartUp(QString::fromUtf8(error.what()));
    }
}
