#pragma once

#include "vo/PointDetail.h"

// Hosts the exhibit views that the map opens over itself in its viewGroup:
// the look-and-learn view and the featured view, at most one of each. The map
// fills the shared records (jpVO, curYhssThumVO, curJpSelIndex) before it
// asks for the featured view.
class DetailViewHost
{
public:
    virtual ~DetailViewHost() = default;

    // Creates the look-and-learn view if none exists, hands it the detail,
    // runs its start step (initView) and shows it.
    virtual void showKanXue(const KanXueDetail &detail) = 0;
    // Creates the featured view if none exists and shows it. singleExhibit:
    // opened on one specimen (isSHowXq and isBiaoBen set before it starts).
    virtual void showJinPin(bool singleExhibit) = 0;

    // The featured view is on the map, and whether it was opened on one exhibit.
    virtual bool hasJinPin() const = 0;
    virtual bool jinPinOnSingleExhibit() const = 0;
    // The featured view leaves its web page.
    virtual void jinPinCloseWebPage() = 0;

    // Closes the look-and-learn view, or only its nested portrait view.
    virtual void removeKanXue() = 0;
    // Removes the featured view from the map.
    virtual void removeJinPin() = 0;
};

// Until the exhibit views exist: a host that shows nothing.
class NullDetailViewHost : public DetailViewHost
{
public:
    void showKanXue(const KanXueDetail &) override {}
    void showJinPin(bool) override {}
    bool hasJinPin() const override { return false; }
    bool jinPinOnSingleExhibit() const override { return false; }
    void jinPinCloseWebPage() override {}
    void removeKanXue() override {}
    void removeJinPin() override {}
};
