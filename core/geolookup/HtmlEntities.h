#pragma once
// Turns the named HTML character entities in a service's answer back into
// the characters they stand for.

#include "platform/text/CString.h"

// Applies the entity table entry by entry in its key order, each over the
// whole text. The service escapes some texts twice, so a character produced
// by one entry may be decoded again by a later one: "&amp;lt;" gives "<".
// Unknown entities, and "&" without an entity, stay as they are.
void DecodeHtmlEntities(CString& text);
