#pragma once
// Namespaces of the XMP we write. Our own two live on our own host; that host is
// written into every file and must never change, or older files stop being
// read as ours.

namespace metadata::xmp {

inline constexpr const char* kNsVantix = "http://ns.qelsystems.com/iptc/1.0/";
inline constexpr const char* kNsVantixMp = "http://ns.qelsystems.com/MetadataPreset/1.0/";

inline constexpr const char* kNsDc = "http://purl.org/dc/elements/1.1/";
inline constexpr const char* kNsXmp = "http://ns.adobe.com/xap/1.0/";
inline constexpr const char* kNsXmpRights = "http://ns.adobe.com/xap/1.0/rights/";
inline constexpr const char* kNsPhotoshop = "http://ns.adobe.com/photoshop/1.0/";
inline constexpr const char* kNsIptcCore = "http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/";
inline constexpr const char* kNsTiff = "http://ns.adobe.com/tiff/1.0/";
inline constexpr const char* kNsExif = "http://ns.adobe.com/exif/1.0/";
inline constexpr const char* kNsExifAux = "http://ns.adobe.com/exif/1.0/aux/";

} // namespace metadata::xmp

namespace metadata {

// Starts the XMP toolkit and registers "vantix" and "vantixmp"; later calls do
// nothing. Throws XmpError when the toolkit cannot start.
void RegisterQelXmpNamespaces();

// Stops the toolkit if it was started; errors are ignored.
void TerminateXmpToolkit();

} // namespace metadata
