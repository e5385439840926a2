#pragma once
// How option values sit in the registry. 32-bit numbers are REG_DWORD of four
// bytes; texts REG_SZ; text lists the strings each with its NUL and one more
// NUL under REG_BINARY; byte blocks REG_BINARY; real numbers REG_SZ in the C
// locale's notation ("2.200000"), whatever the user's locale.
//
// A stored value of another type or size, outside the field's range, or a
// block the field refuses, decodes as nothing, so that the caller keeps the
// field's default and the rest of the group stays as read.

#include "app/options/OptionField.h"
#include "platform/registry/Registry.h"

#include <optional>

std::optional<OptionValue> DecodeOption(const OptionField& field, const reg::RegValue& stored);
reg::RegValue EncodeOption(const WCHAR* name, const OptionValue& value);

// Screen lengths: the value held in memory for a stored one, and back.
OptionValue HeldOption(const OptionField& field, const OptionValue& stored);
OptionValue StoredOption(const OptionField& field, const OptionValue& held);

// The text list layout on its own, for blocks that hold one.
OptionTexts SplitTextList(const OptionBytes& bytes);
OptionBytes JoinTextList(const OptionTexts& texts);
