// What the writers of the package parts share: relationships and content-type overrides, and
// what counts as a blank name. Private to the XLSX writer.
#pragma once

#include <string_view>

#include "spreadsheet/save_common.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

inline constexpr std::string_view kRelationshipsType =
    "application/vnd.openxmlformats-package.relationships+xml";

// Nothing but blanks and control characters.
inline bool is_blank(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

class PartWriter
{
  public:
    explicit PartWriter(XmlWriter& writer) : w(writer), a(writer.attributes()) {}

    void relationship(std::string_view id, XlsxRelation type, std::string_view target,
                      std::string_view target_mode = {})
    {
        a.clear();
        a.add("Id", id);
        a.add("Type", relationship_uri(type));
        a.add("Target", target);
        if (!target_mode.empty()) a.add("TargetMode", target_mode);
        w.write_empty_tag("Relationship", OnNewLine::yes, Escape::entities);
    }

    void override_part(std::string_view part, std::string_view content_type)
    {
        a.clear();
        a.add("PartName", part);
        a.add("ContentType", content_type);
        w.write_empty_tag("Override", OnNewLine::yes, Escape::entities);
    }

    XmlWriter& w;
    XmlAttributes& a;
};

}  // namespace menu::spreadsheet
