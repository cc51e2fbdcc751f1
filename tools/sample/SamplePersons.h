#pragma once
// The invented card holders of the sample: fifty people made up from fixed lists by a
// fixed sequence, the same on every run. None of them is a real person.

#include <vector>

#include "platform/core/CString.h"
#include "platform/data/OleDate.h"

// How a holder's drawn photo looks; each member picks from the portrait's own lists.
struct PortraitLook {
    int background = 0;
    int skin = 0;
    int hair = 0;
    int hairStyle = 0;
    int shirt = 0;
    bool female = false;
    bool glasses = false;
};

struct SamplePerson {
    CString number;
    CString name;
    CString sex;
    DateParts born;
    CString department;
    CString title;
    DateParts issued;
    CString cardNumber;
    PortraitLook look;
};

inline constexpr int kSamplePersonCount = 50;

std::vector<SamplePerson> MakeSamplePersons();
