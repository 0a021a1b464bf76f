#include <memory>
#include <vector>

#include <gumbo.h>

#include "lib_late/html_title.h"

namespace {

// In document order; an explicit stack, as pages nest deeply.
const GumboNode* firstTitleElement(const GumboNode* document) {
    std::vector<const GumboNode*> pending{document};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_TITLE) {
            return node;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) {
            continue;
        }
        const GumboVector& children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children
                                                                        : node->v.element.children;
        for (unsigned int i = children.length; i > 0; --i) {
            pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
        }
    }
    return nullptr;
}

// Every parse error would keep a copy of the open elements, and the parser's time grows with
// the square of the nesting: errors are not kept (and the app bounds the pages in size).
const GumboOptions& titleParseOptions() {
    static const GumboOptions options = [] {
        GumboOptions chosen = kGumboDefaultOptions;
        chosen.max_errors = 0;
        return chosen;
    }();
    return options;
}

}  // namespace

// The module's one entry, resolved through LateEntry::htmlTitle.
extern "C" __attribute__((visibility("default"))) bool read_html_title(const char* html,
                                                                       std::size_t size,
                                                                       std::string* title) {
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
        gumbo_parse_with_options(&titleParseOptions(), html, size),
        [](GumboOutput* parsed) { gumbo_destroy_output(&titleParseOptions(), parsed); });
    const GumboNode* element = firstTitleElement(output->document);
    if (!element) {
        return false;
    }
    title->clear();
    const GumboVector& children = element->v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            title->append(child->v.text.text);
        }
    }
    return true;
}
