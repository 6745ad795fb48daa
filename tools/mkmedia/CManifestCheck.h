// The checks of a manifest before anything is written, one function per part
// of the manifest: the medium's programs, the diskettes, the groups, the
// files and members, the program items. Every refusal names the manifest
// line it is about. What depends on the layout (volume names, diskettes
// filled) is checked once the medium is laid out.
#pragma once

class CManifest;

// Refuses a manifest the installer could not take as it stands; warns of
// what it would take and pass over.
void CheckManifest(const CManifest& manifest);
