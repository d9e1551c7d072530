// The operations of a document on the settings it keeps: the organisation's codes, the server and
// the logo switch, a kind's signatures, the colours. Each is one edit (it can be undone); the page
// that asks has checked what was typed.
#pragma once

#include <array>
#include <string>

#include "app/document/menu_document.h"
#include "app/rgb.h"
#include "base/base_tables.h"

namespace menu::app {

// Settings row 1, as the settings page's fields hold them.
struct CanteenFields
{
    std::string okud_requisition;
    std::string okud_card;
    std::string okpo;
    bool use_server = false;
    std::string address;
    std::string port;
    std::string login;
    std::string password;  // in clear in the workbook; sealed in the stored file
    bool logo_in_menu = false;
};
void set_canteen_fields(MenuDocument& document, const CanteenFields& fields);

// The signature fields of kind k, each one line.
void set_signatures(MenuDocument& document, int k,
                    const std::array<std::string, base::kSignatureFields>& signatures);

// The colour scheme and its seven colours (settings row 0).
void set_colours(MenuDocument& document, base::ColourScheme scheme,
                 const std::array<Rgb, base::kColours>& colours);

}  // namespace menu::app
