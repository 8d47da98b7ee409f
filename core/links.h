#pragma once

// The project's pages on its code-hosting service. The release check builds
// its API address from `projectRepository`.
namespace qv::core {

inline constexpr char projectRepository[] = "quavermint/quavermint";
inline constexpr char homePageAddress[] = "https://github.com/quavermint/quavermint";
inline constexpr char issuesAddress[] = "https://github.com/quavermint/quavermint/issues";
inline constexpr char translationGuideAddress[] =
    "https://github.com/quavermint/quavermint/blob/main/resources/i18n/README.md";

} // namespace qv::core
