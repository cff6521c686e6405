#pragma once

class QPagedPaintDevice;

namespace torvel {

class Document;

// The page a document asks for: A4 in its orientation, with its margins.
namespace PageSetup {

void apply(QPagedPaintDevice& device, const Document& document);

} // namespace PageSetup
} // namespace torvel
