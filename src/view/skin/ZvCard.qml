import QtQuick
import Zodav

// A card on a panel's ground: white, rounded, with a fine border.
Rectangle {
    radius: Theme.radiusCard
    color: Theme.card
    border.width: 1
    border.color: Theme.cardBorder
}
