#pragma once
// The window manager's frame around a top-level window, known before the window is first mapped.
// Qt learns a frame only after the window manager has framed the mapped window, which is too late to
// place a window by its outer size without a visible jump. On X11 the window manager is asked for the
// frame it will draw (_NET_REQUEST_FRAME_EXTENTS) and reports it in _NET_FRAME_EXTENTS; elsewhere Qt's
// own idea of the frame is all there is.

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace valdorn::frame {

// The frame the window manager will put around `window` once it is shown: asked of the window manager
// before the window is mapped and waited for up to `timeoutMs`. No window manager means no frame;
// nullopt means the frame cannot be known before mapping (the window manager does not answer).
[[nodiscard]] std::optional<QMargins> expected(QWidget& window, int timeoutMs);

// The frame the window manager reports now for `window` (mapped or asked for); nullopt while it has
// reported none.
[[nodiscard]] std::optional<QMargins> reported(const QWidget& window);

// Whether `nativeEvent` (an event from Qt's nativeEvent of `window`) tells that the window manager
// has reported a new frame for the window.
[[nodiscard]] bool isFrameReport(const QWidget& window, const QByteArray& eventType, const void* nativeEvent);

// Whether the X11 window manager keeps window placement to itself: one that follows the EWMH and can
// maximise windows but reports no frames (weston's, for XWayland) puts new windows where its shell
// chooses, not where they ask to stand. False off X11.
[[nodiscard]] bool windowManagerPlacesWindows();

// Whether `nativeEvent` (an event from Qt's nativeEvent of `window`) tells that the window has been
// mapped.
[[nodiscard]] bool isMapped(const QWidget& window, const QByteArray& eventType, const void* nativeEvent);

// Where `window`'s client area stands on the desktop, asked of the window system itself: Qt's copy
// lags behind while the window manager frames or moves the window.
[[nodiscard]] QRect clientGeometry(const QWidget& window);

}  // namespace valdorn::frame
