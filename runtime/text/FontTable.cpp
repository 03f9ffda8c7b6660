/*
 * Reads an XML font table into a FontTable and looks faces up by name. load reads the file whole
 * and hands its text to parse, which throws at the first entry it finds wrong. A table that parse
 * returns therefore has at least one face, each with a name, a family and a file, and a default
 * that names one of them. Lookups compare normalized names, and parse uses the same lookup to
 * refuse duplicates.
 */
#include "runtime/text/FontTable.h"

#include <pugixml.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rt {

namespace {

// The base is the table's folder, not the working directory: for a table at
// /opt/app/files/fonts.xml, "../ttf/a.ttf" becomes "/opt/app/ttf/a.ttf". This works on the text
// alone, so the file need not exist yet.
std::string resolvePath(const std::string& path, const std::string& tablePath) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    return (std::filesystem::path(tablePath).parent_path() / p).lexically_normal().string();
}

[[noreturn]] void fail(const std::string& tablePath, const std::string& what) {
    throw FontError("font table " + tablePath + ": " + what);
}

}  // namespace

std::string FontTable::key(std::string_view libraryName) {
    std::string k;
    for (char c : libraryName) {
        if (c == ' ' || c == '_' || c == '-') continue;
        // tolower is undefined for negative values, which bytes of UTF-8 names can be where char
        // is signed.
        k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return k;
}

// The result points into faces, so it holds only while that vector is unchanged.
const FontTable::Face* FontTable::find(std::string_view libraryName) const {
    const std::string k = key(libraryName);
    for (const Face& f : faces)
        if (key(f.name) == k) return &f;
    return nullptr;
}

FontTable FontTable::parse(std::string_view xml, const std::string& tablePath) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        // Report a line, which is what a person editing the table needs.
        size_t line = 1;
        for (size_t i = 0; i < static_cast<size_t>(parsed.offset) && i < xml.size(); ++i)
            if (xml[i] == '\n') ++line;
        fail(tablePath, "line " + std::to_string(line) + ": " + parsed.description());
    }
    pugi::xml_node root = doc.child("fonts");
    if (!root) fail(tablePath, "no <fonts> root element");

    FontTable table;
    table.defaultFace = root.attribute("default").as_string();
    for (pugi::xml_node node : root.children("font")) {
        Face face;
        face.name = node.attribute("name").as_string();
        face.family = node.attribute("family").as_string();
        face.boldOnly = std::string_view(node.attribute("weight").as_string()) == "bold";
        if (face.name.empty()) fail(tablePath, "a <font> without a name");
        if (face.family.empty()) fail(tablePath, "font \"" + face.name + "\" has no family");
        // Runs before the face is added, or it would find itself. "Arial_Bold" and "arial bold"
        // count as the same name.
        if (table.find(face.name)) fail(tablePath, "font \"" + face.name + "\" is listed twice");
        for (pugi::xml_node f : node.children("file")) {
            std::string path = f.text().as_string();
            if (path.empty()) fail(tablePath, "font \"" + face.name + "\" has an empty <file>");
            face.files.push_back({resolvePath(path, tablePath), f.attribute("package").as_string()});
        }
        if (face.files.empty()) fail(tablePath, "font \"" + face.name + "\" lists no file");
        for (pugi::xml_node f : node.children("fallback")) {
            std::string family = f.attribute("family").as_string();
            if (family.empty()) fail(tablePath, "font \"" + face.name + "\" has a fallback without family");
            face.fallbacks.push_back({family, f.attribute("lang").as_string()});
        }
        table.faces.push_back(std::move(face));
    }
    if (table.faces.empty()) fail(tablePath, "no <font> entries");
    // Without a default the first face takes its place; front() needs the check for an empty table
    // above.
    if (table.defaultFace.empty()) table.defaultFace = table.faces.front().name;
    if (!table.find(table.defaultFace)) fail(tablePath, "the default \"" + table.defaultFace + "\" names no font");
    return table;
}

FontTable FontTable::load(const std::string& tablePath) {
    std::ifstream in(tablePath, std::ios::binary);
    if (!in) throw FontError("font table " + tablePath + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), tablePath);
}

}  // namespace rt
