// One token of a JSON text as the tolerant reader finds it: its kind, its extent in the text and
// its link to the token it is attached to.
#pragma once
#include "core/Object.h"

class CJsonToken : public CObject {
public:
    enum { kObject = 1, kArray = 2, kString = 3, kPrimitive = 4 };

    CJsonToken() = default;
    CJsonToken(const CJsonToken&) = default;
    CJsonToken& operator=(const CJsonToken&) = default;
    ~CJsonToken() override = default;

    // Open: a container whose closing bracket has not been read yet.
    bool IsOpen() const { return m_nStart != -1 && m_nEnd == -1; }

    int m_nType = 0;
    int m_nStart = -1;  // the bracket, the character after the opening quote, or the first character
    int m_nEnd = -1;    // one past the bracket, the closing quote, or the character that ended it
    int m_nSize = 0;    // tokens attached directly below
    int m_nParent = -1; // index of the token it is attached to
};
