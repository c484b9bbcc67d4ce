#pragma once
// How the about page arranges its cards for the width it has.

struct AboutLayout {
    static constexpr int kMaxWidth = 1500;
    static constexpr int kGap = 16;

    bool twoColumns = false;
    int leftStretch = 1;
    int rightStretch = 1;
    int margin = 16;
};

// From 600 wide two columns, shared 5 to 6 from 1024.
AboutLayout aboutLayout(int width);
