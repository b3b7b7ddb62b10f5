#include "tools/CameraView.h"

CameraView::CameraView(QObject *parent) : QObject(parent) {}
