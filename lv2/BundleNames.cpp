// vl_bundle_names FILE OLD=NEW...: renames, inside a shared library, the
// libraries it is (DT_SONAME) and needs (DT_NEEDED and its version needs),
// writing each NEW over OLD in the dynamic string table. A NEW is never
// longer than its OLD, so nothing moves; the tool refuses a file in which
// another name shares the bytes of one it would change.
//
// The bundle's private libraries get a name unique to their build this way,
// so a process that loads two different builds of the bundle binds each
// plugin to its own copies: the loader reuses a library already loaded under
// the same name, wherever its file lies.
#include <elf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rename {
  std::string from;
  std::string to;
};

// An offset into the dynamic string table, and whether a rename may write it.
struct Reference {
  uint64_t offset;
  bool names_library;
};

class ElfFile {
 public:
  explicit ElfFile(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  template <typename T>
  T At(uint64_t offset) const {
    T value{};
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) throw std::string("truncated file");
    std::memcpy(&value, bytes_.data() + offset, sizeof(T));
    return value;
  }
  template <typename T>
  void Put(uint64_t offset, const T& value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof(T));
  }
  std::vector<char>& Bytes() { return bytes_; }

 private:
  std::vector<char> bytes_;
};

uint32_t ElfHash(const std::string& name) {
  uint32_t h = 0;
  for (const unsigned char c : name) {
    h = (h << 4) + c;
    const uint32_t g = h & 0xf0000000u;
    if (g != 0) h ^= g >> 24;
    h &= ~g;
  }
  return h;
}

std::vector<Elf64_Shdr> Sections(const ElfFile& elf) {
  const auto header = elf.At<Elf64_Ehdr>(0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) throw std::string("not an ELF file");
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
    throw std::string("not a 64-bit little-endian ELF file");
  std::vector<Elf64_Shdr> sections;
  for (uint16_t i = 0; i < header.e_shnum; ++i)
    sections.push_back(elf.At<Elf64_Shdr>(header.e_shoff + uint64_t{i} * header.e_shentsize));
  return sections;
}

// Every reference into the dynamic string table `strtab` (its section index).
std::vector<Reference> References(const ElfFile& elf, const std::vector<Elf64_Shdr>& sections,
                                  uint32_t strtab, uint64_t& verdefBase) {
  std::vector<Reference> refs;
  for (const Elf64_Shdr& s : sections) {
    if (s.sh_link != strtab) continue;
    if (s.sh_type == SHT_DYNAMIC) {
      for (uint64_t at = s.sh_offset; at + sizeof(Elf64_Dyn) <= s.sh_offset + s.sh_size;
           at += sizeof(Elf64_Dyn)) {
        const auto d = elf.At<Elf64_Dyn>(at);
        if (d.d_tag == DT_NEEDED || d.d_tag == DT_SONAME) refs.push_back({d.d_un.d_val, true});
        if (d.d_tag == DT_RPATH || d.d_tag == DT_RUNPATH) refs.push_back({d.d_un.d_val, false});
      }
    } else if (s.sh_type == SHT_DYNSYM) {
      for (uint64_t at = s.sh_offset; at + sizeof(Elf64_Sym) <= s.sh_offset + s.sh_size;
           at += sizeof(Elf64_Sym))
        refs.push_back({elf.At<Elf64_Sym>(at).st_name, false});
    } else if (s.sh_type == SHT_GNU_verneed) {
      uint64_t at = s.sh_offset;
      for (uint64_t n = 0; n < s.sh_info; ++n) {
        const auto need = elf.At<Elf64_Verneed>(at);
        refs.push_back({need.vn_file, true});
        uint64_t aux = at + need.vn_aux;
        for (uint16_t a = 0; a < need.vn_cnt; ++a) {
          const auto v = elf.At<Elf64_Vernaux>(aux);
          refs.push_back({v.vna_name, false});
          aux += v.vna_next;
        }
        at += need.vn_next;
      }
    } else if (s.sh_type == SHT_GNU_verdef) {
      uint64_t at = s.sh_offset;
      for (uint64_t n = 0; n < s.sh_info; ++n) {
        const auto def = elf.At<Elf64_Verdef>(at);
        uint64_t aux = at + def.vd_aux;
        for (uint16_t a = 0; a < def.vd_cnt; ++a) {
          const auto v = elf.At<Elf64_Verdaux>(aux);
          // The base version is the library's own name.
          const bool base = (def.vd_flags & VER_FLG_BASE) != 0 && a == 0;
          refs.push_back({v.vda_name, base});
          if (base) verdefBase = at;
          aux += v.vda_next;
        }
        at += def.vd_next;
      }
    }
  }
  return refs;
}

void RenameIn(ElfFile& elf, const std::vector<Rename>& renames) {
  const std::vector<Elf64_Shdr> sections = Sections(elf);
  uint32_t strtab = 0;
  for (const Elf64_Shdr& s : sections)
    if (s.sh_type == SHT_DYNAMIC) strtab = s.sh_link;
  if (strtab == 0 || strtab >= sections.size()) throw std::string("no dynamic section");
  const Elf64_Shdr& table = sections[strtab];
  uint64_t verdefBase = 0;
  const std::vector<Reference> refs = References(elf, sections, strtab, verdefBase);
  auto text = [&](uint64_t offset) {
    if (offset >= table.sh_size) throw std::string("a name outside the string table");
    const char* start = elf.Bytes().data() + table.sh_offset + offset;
    return std::string(start, strnlen(start, table.sh_size - offset));
  };
  for (const Rename& r : renames) {
    for (const Reference& target : refs) {
      if (!target.names_library || text(target.offset) != r.from) continue;
      for (const Reference& other : refs) {
        const bool inside = other.offset > target.offset && other.offset <= target.offset + r.from.size();
        if (inside || (other.offset == target.offset && !other.names_library))
          throw "another name shares the bytes of " + r.from;
      }
      char* at = elf.Bytes().data() + table.sh_offset + target.offset;
      std::memset(at, 0, r.from.size());
      std::memcpy(at, r.to.data(), r.to.size());
      if (verdefBase != 0) {
        auto def = elf.At<Elf64_Verdef>(verdefBase);
        if (text(elf.At<Elf64_Verdaux>(verdefBase + def.vd_aux).vda_name) == r.to) {
          def.vd_hash = ElfHash(r.to);
          elf.Put(verdefBase, def);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vl_bundle_names FILE OLD=NEW...\n");
    return 2;
  }
  std::vector<Rename> renames;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size() || arg.size() - eq - 1 > eq) {
      std::fprintf(stderr, "vl_bundle_names: %s is not OLD=NEW with NEW no longer than OLD\n", argv[i]);
      return 2;
    }
    renames.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::string("cannot read it");
    ElfFile elf(std::vector<char>(std::istreambuf_iterator<char>(in), {}));
    in.close();
    RenameIn(elf, renames);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(elf.Bytes().data(), static_cast<std::streamsize>(elf.Bytes().size()));
    if (!out) throw std::string("cannot write it");
  } catch (const std::string& why) {
    std::fprintf(stderr, "vl_bundle_names: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  return 0;
}
