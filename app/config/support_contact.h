#pragma once
// The maker's support contacts, as deployed.

namespace support_contact {

inline constexpr const char* kPhone = "+506 6000 0000";  // shown as is; its digits go into the chat link
inline constexpr const char* kEmail = "soporte@tolvanopos.com";
inline constexpr const char* kClickToChat = "https://wa.me";

}  // namespace support_contact
