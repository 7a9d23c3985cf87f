#include "office/owner_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornik {
namespace {

// An owner file as Word, Excel and PowerPoint write it: 162 bytes, the ANSI name after its
// length, padded with blanks to byte 54, then the name's length in 16 bits and its UTF-16LE.
std::string office_file(const std::string& ansi, const std::u16string& wide) {
  std::string bytes(1, static_cast<char>(ansi.size()));
  bytes += ansi;
  bytes.resize(54, ' ');
  bytes += static_cast<char>(wide.size() & 0xFF);
  bytes += static_cast<char>(wide.size() >> 8);
  for (const char16_t unit : wide) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  bytes.resize(162, '\0');
  return bytes;
}

TEST(OwnerFilesTest, NamesAProgramWouldLeaveBesideAFile) {
  const struct {
    const char* file;
    std::vector<std::string> names;
    const char* office_program;
  } cases[] = {
      {"Plan.docx", {"~$Plan.docx", ".~lock.Plan.docx#"}, "Word"},
      // Word drops two characters of a name whose part before the extension is over six long.
      {"OfficeReport.docx", {"~$ficeReport.docx", ".~lock.OfficeReport.docx#"}, "Word"},
      {"Report.RTF", {"~$Report.RTF", ".~lock.Report.RTF#"}, "Word"},
      {"Quarterly.xlsx", {"~$Quarterly.xlsx", ".~lock.Quarterly.xlsx#"}, "Excel"},
      {"Pitch deck.pptx", {"~$Pitch deck.pptx", ".~lock.Pitch deck.pptx#"}, "PowerPoint"},
      {"notes.txt", {"~$notes.txt", ".~lock.notes.txt#"}, "Office"},
      // Characters, not bytes: "Ωμέγα12" is seven characters in twelve bytes.
      {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"
       "12.doc",
       {"~$\xCE\xAD\xCE\xB3\xCE\xB1"
        "12.doc",
        ".~lock.\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"
        "12.doc#"},
       "Word"},
      {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"
       "1.doc",
       {"~$\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"
        "1.doc",
        ".~lock.\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"
        "1.doc#"},
       "Word"},
      {"Floor plan.dwg",
       {"~$Floor plan.dwg", ".~lock.Floor plan.dwg#", "Floor plan.dwl"},
       "Office"},
      {"HALL.DWG", {"~$HALL.DWG", ".~lock.HALL.DWG#", "HALL.DWL"}, "Office"},
      // Owner files have none of their own.
      {"~$ficeReport.docx", {}, ""},
      {".~lock.Plan.docx#", {}, ""},
      {"Floor plan.dwl", {}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const OwnerFileName& name : owner_file_names(c.file)) {
      names.push_back(name.name);
      std::string program;
      EXPECT_TRUE(is_owner_file_name(name.name, &program)) << name.name;
      EXPECT_EQ(program, name.program) << name.name;
    }
    EXPECT_EQ(names, c.names) << c.file;
    if (!names.empty()) {
      EXPECT_EQ(owner_file_names(c.file)[0].program, c.office_program);
    }
  }
  for (const char* plain : {"Plan.docx", "~$", ".~lock.#", ".dwl", "a~$b.doc", "plan.dwl.bak"}) {
    EXPECT_FALSE(is_owner_file_name(plain)) << plain;
  }
}

TEST(OwnerFilesTest, OfficeOwnerFiles) {
  const std::string alice = office_file("Alice", u"Alice");
  // Outside the code page the ANSI name holds question marks; the UTF-16 one is whole.
  const std::string zofia = office_file("Zofia ?", u"Zofia \u0141");
  std::string ansi_only = office_file("Bob", u"");
  ansi_only.resize(56);
  const struct {
    std::string bytes;
    bool known;
    const char* name;
  } cases[] = {
      {alice, true, "Alice"},
      {zofia, true, "Zofia \xC5\x81"},
      {ansi_only, true, "Bob"},
      {alice.substr(0, 66), true, "Alice"},  // the wide name is whole in what was read
      {alice.substr(0, 40), false, ""},      // cut inside the ANSI field
      {"", false, ""},
      {std::string(162, '\xFF'), false, ""},
      {std::string(162, '\0'), false, ""},
      {office_file("Al\x01"
                   "ce",
                   u"Al\u0001ce"),
       false, ""},  // control characters
      {office_file("Alice",
                   u"\xD800"
                   "lice"),
       true, "Alice"},                                      // a lone surrogate: the ANSI name
      {office_file(std::string(60, 'x'), u""), false, ""},  // longer than its field
  };
  for (const auto& c : cases) {
    const OwnerInfo owner = read_office_owner(c.bytes);
    EXPECT_EQ(owner.known, c.known) << c.name;
    EXPECT_EQ(owner.name, c.name);
    EXPECT_EQ(owner.computer, "");
    EXPECT_EQ(owner.since, "");
  }
}

// A text owner file and what its reader must make of it.
struct TextCase {
  std::string bytes;
  bool known;
  const char* name;
  const char* computer;
  const char* since;
};

void expect_read(OwnerInfo (*reader)(std::string_view), const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    const OwnerInfo owner = reader(c.bytes);
    EXPECT_EQ(owner.known, c.known) << c.bytes;
    EXPECT_EQ(owner.name, c.name) << c.bytes;
    EXPECT_EQ(owner.computer, c.computer) << c.bytes;
    EXPECT_EQ(owner.since, c.since) << c.bytes;
  }
}

TEST(OwnerFilesTest, LibreOfficeOwnerFiles) {
  const std::string profile = "file:///C:/Users/zofia/AppData/Roaming/LibreOffice/4;";
  expect_read(
      read_libreoffice_owner,
      {
          {"Zofia \xC5\x81uk,zofia,PC-7,10.12.2026 14:02," + profile, true, "Zofia \xC5\x81uk",
           "PC-7", "2026-12-10 14:02"},
          {",bob,BOB-PC,01.02.2027 08:05," + profile + "\n", true, "bob", "BOB-PC",
           "2027-02-01 08:05"},
          {"Smith\\, Ann,ann,PC,10.12.2026 14:02," + profile, true, "Smith, Ann", "PC",
           "2026-12-10 14:02"},
          {"Ann,ann,PC,yesterday," + profile, true, "Ann", "PC", ""},  // a time it cannot read
          {"Ann,ann,PC,31.13.2026 14:02," + profile, true, "Ann", "PC", ""},
          {",,PC,10.12.2026 14:02," + profile, false, "", "", ""},  // nobody named
          {"Ann,ann,PC", false, "", "", ""},                        // cut short
          {"Ann,ann,PC,10.12.2026 14:02,file:///C:/Us", false, "", "", ""},
          {"", false, "", "", ""},
          {"\xFF\xFE,x,y,z,w;", false, "", "", ""},  // not UTF-8
          // A profile path past what is read: the four fields before it are whole.
          {"Ann,ann,PC,10.12.2026 14:02," + std::string(600, 'p') + ";", true, "Ann", "PC",
           "2026-12-10 14:02"},
      });
}

TEST(OwnerFilesTest, CadOwnerFiles) {
  expect_read(
      read_cad_owner,
      {
          {"carol\r\nCAD-03\r\nThursday, December 10, 2026 2:02:05 PM\r\n", true, "carol", "CAD-03",
           "2026-12-10 14:02"},
          {"carol\r\nCAD-03\r\nDecember 10, 2026 12:30:00 AM", true, "carol", "CAD-03",
           "2026-12-10 00:30"},
          {"carol\nCAD-03\n2026-12-10 14:02:05\n", true, "carol", "CAD-03", "2026-12-10 14:02"},
          {"carol\nCAD-03\n12/10/2026 2:02 PM\n", true, "carol", "CAD-03", "2026-12-10 14:02"},
          {"carol\nCAD-03\n10.12.2026 14:02\n", true, "carol", "CAD-03", "2026-12-10 14:02"},
          {"carol\nCAD-03\nsoon\n", true, "carol", "CAD-03", ""},
          {"carol\n", true, "carol", "", ""},
          {"car", false, "", "", ""},  // cut inside the user's line
          {"\r\nCAD-03\r\n", false, "", "", ""},
          {std::string("carol\0\nx\n", 9), false, "", "", ""},
          {"carol\nCAD\r03\n", false, "", "", ""},  // a carriage return inside a line
          {"", false, "", "", ""},
      });
}

}  // namespace
}  // namespace vornik
