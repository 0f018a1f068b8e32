// A small element tree with a forgiving single-pass XML reader and a tolerant JSON reader that
// fills the same tree (root "JSON"). Holds the host's site structure and the icon maps.
#pragma once
#include "core/CString.h"
#include "core/Collections.h"
#include "core/Object.h"

#include <memory>
#include <vector>

class CJsonToken;

class CXmlElement : public CObject {
public:
    CXmlElement() = default;
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;
    ~CXmlElement() override;

    // Adds the double-quoted name="value" pairs of an attribute text to m_attributes.
    void ParseAttributes(const CString& attributes);
    // The attribute's raw value, empty when there is none of exactly that name.
    CString GetAttribute(const CString& name) const;
    // m_strValue with character entities decoded.
    CString GetValue() const;

    // Appends an owned child, sets its parent and returns it.
    CXmlElement* AddChild(std::unique_ptr<CXmlElement> child);
    // Deletes every child with its subtree (without recursing, so any depth is safe).
    void DeleteChildren();

    CString m_strName;
    CString m_strAttributes;
    std::vector<std::unique_ptr<CXmlElement>> m_children;
    CMapStringToString m_attributes{10};
    CXmlElement* m_pParent = nullptr;
    // Index in m_children of the child that GetNextChild returns next; kNoPosition before a
    // walk and after its end.
    static constexpr size_t kNoPosition = size_t(-1);
    size_t m_posChild = kNoPosition;
    CString m_strValue;
};

class CXmlDocument {
public:
    // Deeper nesting than this is refused by both readers: the tree, its walks and its
    // destruction then never exhaust the stack.
    static constexpr int kMaxDepth = 1000;

    CXmlDocument() = default;
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    virtual ~CXmlDocument() = default;

    // Empties the tree and makes the root the current element.
    void Reset();
    // Builds the tree from XML text; 1, or 0 (with an empty tree) when it nests too deep.
    int Parse(const CString& text);
    // Classifies one tag: -1 skipped (declaration, comment, empty), 0 start, 1 end, 2 empty
    // element; `inner` receives the tag's text without the brackets and slashes.
    int ParseTag(const CString& tag, CString& inner);

    // Cursor walk over an element's children; the cursor lives in the element.
    CXmlElement* GetFirstChild(CXmlElement* element);
    CXmlElement* GetNextChild(CXmlElement* element);

    // JSON: 0 success, -2 text that breaks the rules (or nests too deep), -3 a container still
    // open at the end. On failure the document stays empty.
    int ParseJson(const CString& text);
    // Reads a file in the ANSI code page and parses it; -2 when it cannot be read.
    int LoadJsonFile(const CString& path);
    // Converts token `index` and everything below it into elements under `parent`; returns the
    // number of tokens consumed.
    int BuildFromJsonTokens(const CString& text, const std::vector<CJsonToken>& tokens, int index, int count,
                            CXmlElement* parent);

    CString m_strText;
    CXmlElement m_root;
    CXmlElement* m_pCurrent = &m_root;
};

// Replaces the character entities &amp; &lt; &gt; &quot; &apos; &nbsp; and &#NNN; in a text.
CString DecodeEntities(const CString& text);

// The first element below `element` (below the root when it is null), depth first in document
// order, whose "current_page" attribute is "true" in any letter case; `element` itself is not
// tested. Walks with the document's child cursors.
CXmlElement* FindCurrentPageElement(CXmlDocument& document, CXmlElement* element);
