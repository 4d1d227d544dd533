#pragma once
// The game's names: its shared variables and its named display objects. Screens and effects find
// each other's objects and variables by these names and the driver reports them by these names, so
// each is spelled once, here: a misspelt name then fails to build instead of reading as "unset" or
// "not there".
//
// The hunt levels' own names (photographs, scope views, targets, pigeons) stand in their tables
// (hunt/LevelTable.h, hunt/LevelTargets.cpp), the burst's tuning values in effects/ExplosionTuning.h.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace valdorn {

// --- shared variables on the game's root
namespace var {

inline constexpr QLatin1StringView kPunktid{"punktid"};        // the player's points
inline constexpr QLatin1StringView kZoomLevel{"zoomlevel"};    // percent: the copy's scale when aimed
inline constexpr QLatin1StringView kZoomIn{"zoomin"};          // the magnification upgrade's level
inline constexpr QLatin1StringView kZoomSize{"zoomsize"};      // the scope-size upgrade's level
inline constexpr QLatin1StringView kScope{"scope"};            // the scope-style upgrade's level
inline constexpr QLatin1StringView kLevelScale{"levelscale"};  // 1 while the scope is aimed
inline constexpr QLatin1StringView kPask{"pask"};              // the highest level unlocked
// 1 once level L's hint was bought: kHints[L - 1].
inline constexpr QLatin1StringView kHints[] = {QLatin1StringView("hint1"), QLatin1StringView("hint2"),
                                               QLatin1StringView("hint3"), QLatin1StringView("hint4"),
                                               QLatin1StringView("hint5"), QLatin1StringView("hint6")};
inline constexpr QLatin1StringView kSoundFx{"soundfx"};  // 1 while the sound effects are off
// The pointer-idle flag: no rule of this game writes or reads it (the Tab poll holds the root's per-tick
// slot that would), so it stays unset; it is kept because it is part of the game's reported state.
inline constexpr QLatin1StringView kMouseOff{"mouseoff"};
inline constexpr QLatin1StringView kLetsCallItCookie{"lets_call_it_cookie"};  // the save store's handle
// 1000, set by every hunt screen as part of the game's state; nothing reads it (see kMouseOff).
inline constexpr QLatin1StringView kTimeOut{"time_out"};

// Every variable the game keeps, in the order the driver reports them.
inline const QStringList& knownNames() {
    static const QStringList names = {
        kPunktid,  kZoomLevel, kZoomIn,   kZoomSize, kScope,    kLevelScale, kPask,     kHints[0],
        kHints[1], kHints[2],  kHints[3], kHints[4], kHints[5], kSoundFx,    kMouseOff, kLetsCallItCookie};
    return names;
}

}  // namespace var

// --- named display objects
namespace obj {

// On the root, across screens
inline constexpr QLatin1StringView kPreloader{"preloader"};
inline constexpr QLatin1StringView kCounterText{"counter_text"};  // the loading screen's hidden counter
inline constexpr QLatin1StringView kCheat{"cheat"};
inline constexpr QLatin1StringView kLogo{"logo"};
inline constexpr QLatin1StringView kTitle{"title"};
inline constexpr QLatin1StringView kTitlePhoto{"title_photo"};
inline constexpr QLatin1StringView kPlay{"play"};
inline constexpr QLatin1StringView kHow{"how"};
inline constexpr QLatin1StringView kMenu{"menu"};
inline constexpr QLatin1StringView kClear{"clear"};
inline constexpr QLatin1StringView kShopMusic{"shop_music"};
inline constexpr QLatin1StringView kPoints{"points"};
inline constexpr QLatin1StringView kPointsLabel{"points_label"};
inline constexpr QLatin1StringView kLevelSelect{"lvls"};
inline constexpr QLatin1StringView kZoomSizePanel{"zoomsize_panel"};
inline constexpr QLatin1StringView kZoomPanel{"zoom_panel"};
inline constexpr QLatin1StringView kScopePanel{"scope_panel"};
inline constexpr QLatin1StringView kPreview{"preview"};
inline constexpr QLatin1StringView kNext{"next"};
inline constexpr QLatin1StringView kChoose{"choose"};
inline constexpr QLatin1StringView kClosingSound{"closing_sound"};
inline constexpr QLatin1StringView kPlayAgain{"play_again"};
inline constexpr QLatin1StringView kLinks{"links"};
inline constexpr QLatin1StringView kLinksBlock{"links_block"};

// On the root, on the hunt screens
inline constexpr QLatin1StringView kShotHolder{"sound"};
inline constexpr QLatin1StringView kPigeonSoundHolder{"sound_tuvi"};
inline constexpr QLatin1StringView kMusicControl{"musa"};
inline constexpr QLatin1StringView kEffectsToggle{"mus1"};
inline constexpr QLatin1StringView kDonebar{"donebar"};
inline constexpr QLatin1StringView kLink{"link"};
inline constexpr QLatin1StringView kShowMe{"showme"};
inline constexpr QLatin1StringView kParticles{"main_holder"};

// Parts inside other objects
inline constexpr QLatin1StringView kUp{"up"};  // a button's states
inline constexpr QLatin1StringView kOver{"over"};
inline constexpr QLatin1StringView kDown{"down"};
inline constexpr QLatin1StringView kInstructions{"instructions"};  // in `how`
inline constexpr QLatin1StringView kIcon{"icon"};                  // in an upgrade panel
inline constexpr QLatin1StringView kCost{"cost"};
inline constexpr QLatin1StringView kNote{"note"};  // in `musa` and `mus1`
inline constexpr QLatin1StringView kOff{"off"};
inline constexpr QLatin1StringView kLabel{"label"};
inline constexpr QLatin1StringView kSpeaker{"speaker"};    // in `musa`
inline constexpr QLatin1StringView kHint{"hint"};          // the hint marker, in the photographs
inline constexpr QLatin1StringView kScopeArt{"scope"};     // in a scope view
inline constexpr QLatin1StringView kPreloaderText{"txt"};  // in `preloader`
inline constexpr QLatin1StringView kPreloaderNumber{"numText"};
inline constexpr QLatin1StringView kPreloaderTrails{"mc"};
inline constexpr QLatin1StringView kPreloaderBitmap{"bd"};

// Level L's button in `lvls`.
inline QString levelButton(int level) {
    return QStringLiteral("level%1").arg(level);
}

}  // namespace obj

}  // namespace valdorn
