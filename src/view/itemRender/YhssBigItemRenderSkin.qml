import QtQuick
import Zodav

// The related view's centre tile: the exhibit that was asked about, larger.
YhssItemRenderSkin {
    width: 380
    height: 500
}
