#pragma once
// Turns the named HTML character entities in a service's answer back into
// the characters they stand for.

#include "platform/text/CString.h"

// One pass from left to right: what an entity stands for is never read
// again, so "&amp;lt;" gives "&lt;", the text that was written. Unknown
// entities, and "&" without an entity, stay as they are.
void DecodeHtmlEntities(CString& text);
