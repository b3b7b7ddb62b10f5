pragma Singleton
import QtQuick

// The app's palette, font sizes and corner radii. Skins and the shared
// controls take every colour from here, and their common sizes.
QtObject {
    // --- The museum's green
    readonly property color accent: "#4E8C5B"
    // Pressed accent, text on light grounds, the tab bar.
    readonly property color accentDark: "#3B6E46"
    readonly property color accentDisabled: "#A9C2AE"
    // The pressed ground of quiet controls.
    readonly property color accentPale: "#E6EFE7"
    // Titles of the menu list and the guide card.
    readonly property color brand: "#2C6B43"
    readonly property color brandMuted: "#7F9685"
    // The second line on the green top bar.
    readonly property color onBarMuted: "#DDEEDD"

    // --- Grounds and lines
    readonly property color white: "#FFFFFF"
    readonly property color black: "#000000"
    readonly property color transparent: "transparent"
    // The ground of a panel behind its cards.
    readonly property color page: "#EEF3EE"
    readonly property color card: "#FFFFFF"
    readonly property color cardBorder: "#DDE5DE"
    readonly property color field: "#F4F7F4"
    readonly property color fieldBorder: "#D5DDD6"
    readonly property color popupBorder: "#C9D8CC"
    readonly property color guideBorder: "#CFE0D2"
    readonly property color rule: "#E8ECE8"
    readonly property color ruleGreen: "#E3ECDF"
    readonly property color ruleLight: "#EDF0ED"
    // The ground of a picture in the point's bubble.
    readonly property color thumbGround: "#EEF3EF"
    // The ground of a stop's picture on a route card.
    readonly property color stopGround: "#F4F1E6"
    readonly property color dotIdle: "#C4D3C7"
    // The figure drawn while there is no avatar, and its ground.
    readonly property color figure: "#9DBFA4"
    readonly property color figureGround: "#DCEADF"

    // --- Text
    readonly property color ink: "#333333"
    readonly property color title: "#2E4636"
    readonly property color body: "#5E6B62"
    readonly property color muted: "#8A8F8B"
    readonly property color hint: "#9AA79C"
    readonly property color placeholder: "#A7ACA8"
    readonly property color chevron: "#A9C3AE"

    // --- The map: route start and end, the route's thread, praise
    readonly property color mapGreen: "#3C8D5A"
    readonly property color mapRed: "#D2555A"
    readonly property color thread: "#E5ADB2"
    readonly property color redPale: "#FCECEC"
    readonly property color redPressed: "#F5D5D6"
    readonly property color praiseInk: "#B2474C"
    readonly property color badge: "#E0483A"
    readonly property color myself: "#2F7FE0"
    readonly property color lineMenuGround: "#F2FFFFFF"

    // --- The treasure hunt and the icon filters
    readonly property color hunt: "#D9573B"
    readonly property color huntGround: "#FFFBF4"
    readonly property color huntInk: "#3B2E28"
    readonly property color huntStar: "#F4C542"
    readonly property color huntMiss: "#8C8C8C"
    readonly property color filterSpecimen: "#B07A3C"
    readonly property color filterFine: "#7A5BA6"
    readonly property color filterVideo: "#2A8C93"

    // --- Booking: the tab labels not chosen, the state stamps, the bubbles
    readonly property color yycxTabIdle: "#ADBE9F"
    readonly property color yycxEnded: "#9A9A9A"
    readonly property color yycxRunning: "#E08A2E"
    readonly property color yycxWaiting: "#3C8D5A"
    readonly property color yycxBubble: "#E8F0FFF4"

    // --- Veils and shadows
    readonly property color cameraBar: "#99000000"
    readonly property color menuShadow: "#22000000"
    readonly property color shadeFrom: "#00000000"
    readonly property color shadeTo: "#50000000"

    // --- Font sizes, smallest first
    readonly property int fontBadge: 24
    readonly property int fontTip: 26
    readonly property int fontPin: 28
    readonly property int fontNote: 30
    readonly property int fontSmall: 32
    readonly property int fontDetail: 34
    readonly property int fontCaption: 36
    readonly property int fontHint: 38
    readonly property int fontBody: 40
    readonly property int fontField: 42
    readonly property int fontLead: 44
    readonly property int fontButton: 46
    readonly property int fontSheetTitle: 48
    readonly property int fontDialogTitle: 50
    readonly property int fontName: 52
    readonly property int fontCardTitle: 54
    readonly property int fontTitle: 56
    readonly property int fontChevron: 60
    readonly property int fontResult: 130

    // --- Corner radii
    readonly property int radiusField: 20
    readonly property int radiusMenu: 24
    readonly property int radiusPanel: 28
    readonly property int radiusGuide: 32
    readonly property int radiusCard: 36
    readonly property int radiusSheet: 40
}
