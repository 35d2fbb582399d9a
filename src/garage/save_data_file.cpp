#include "garage/save_data_file.h"

#include <algorithm>

#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"

using eng::nrbf::BinaryType;
using eng::nrbf::ClassInfo;
using eng::nrbf::Document;
using eng::nrbf::MemberInfo;
using eng::nrbf::Object;
using eng::nrbf::PrimitiveType;
using eng::nrbf::Value;

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kInt32Element =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string listOf(std::string_view element) {
  std::string s(kListPrefix);
  s += element;
  s += "]]";
  return s;
}

std::string gameClass(std::string_view name) {
  std::string s(name);
  s += ", ";
  s += kGameLibraryName;
  return s;
}

MemberInfo member(std::string name, BinaryType type, PrimitiveType p = PrimitiveType::None,
                  std::string className = {}, int32_t libraryId = 0) {
  return MemberInfo{std::move(name), type, p, std::move(className), libraryId};
}

// A generic list's class: its items are an array of `element`, then two int32 counters.
ClassInfo listClass(std::string name, MemberInfo items) {
  items.name = "_items";
  return ClassInfo{std::move(name),
                   true,
                   0,
                   {std::move(items), member("_size", BinaryType::Primitive, PrimitiveType::Int32),
                    member("_version", BinaryType::Primitive, PrimitiveType::Int32)}};
}

struct Classes {
  explicit Classes(int32_t lib)
      : saveData{"SaveData",
                 false,
                 lib,
                 {member("warehouses", BinaryType::SystemClass, PrimitiveType::None,
                         listOf(gameClass("WareHouse"))),
                  member("playerGarages", BinaryType::SystemClass, PrimitiveType::None,
                         listOf(gameClass("PlayerGarage")))}},
        wareHouseList(
            listClass(listOf(gameClass("WareHouse")),
                      member("", BinaryType::Class, PrimitiveType::None, "WareHouse[]", lib))),
        garageList(
            listClass(listOf(gameClass("PlayerGarage")),
                      member("", BinaryType::Class, PrimitiveType::None, "PlayerGarage[]", lib))),
        intList(listClass(listOf(kInt32Element),
                          member("", BinaryType::PrimitiveArray, PrimitiveType::Int32))),
        wareHouse{"WareHouse",
                  false,
                  lib,
                  {member("availableVehicles", BinaryType::SystemClass, PrimitiveType::None,
                          listOf(kInt32Element))}},
        garage{"PlayerGarage",
               false,
               lib,
               {member("parkedVehicle", BinaryType::Primitive, PrimitiveType::Int32)}} {}
  ClassInfo saveData, wareHouseList, garageList, intList, wareHouse, garage;
};

}  // namespace

void encodeSaveData(const std::optional<WareHouseList>& warehouses,
                    const std::optional<PlayerGarageList>& playerGarages,
                    std::vector<uint8_t>& out) {
  eng::nrbf::Writer w;
  const int32_t root = w.nextId();
  const int32_t lib = w.nextId();
  const Classes c(lib);
  w.header(root);
  w.library(lib, kGameLibraryName);

  // Objects are written in the order they are first referred to, as the format's serialiser
  // does: breadth first from the root.
  enum class Kind {
    HouseList,
    WareHouseArray,
    WareHouse,
    GarageList,
    GarageArray,
    Garage,
    IntList,
    IntArray
  };
  struct Pending {
    Kind kind;
    int32_t id;
    const void* data;
  };
  std::vector<Pending> queue;
  auto refer = [&](Kind kind, const void* data) {
    const int32_t id = w.nextId();
    w.reference(id);
    queue.push_back({kind, id, data});
  };
  auto referList = [&](Kind kind, const auto& list) {
    if (list)
      refer(kind, &*list);
    else
      w.null();
  };
  auto writeList = [&](const Pending& p, const ClassInfo& cls, Kind arrayKind, size_t size) {
    w.beginClass(p.id, cls);
    refer(arrayKind, p.data);
    w.int32(static_cast<int32_t>(size));
    w.int32(static_cast<int32_t>(size));  // as many changes as a list built by adding each
  };
  // Null elements take no id; consecutive ones share one record, as the serialiser writes them.
  auto writeElements = [&](Kind kind, const auto& elements) {
    for (size_t i = 0; i < elements.size();) {
      if (elements[i]) {
        refer(kind, &*elements[i++]);
        continue;
      }
      const size_t first = i;
      while (i < elements.size() && !elements[i]) ++i;
      w.nulls(static_cast<uint32_t>(i - first));
    }
  };

  w.beginClass(root, c.saveData);
  referList(Kind::HouseList, warehouses);
  referList(Kind::GarageList, playerGarages);
  for (size_t head = 0; head < queue.size(); ++head) {
    const Pending p = queue[head];
    switch (p.kind) {
      case Kind::HouseList: {
        const auto& v = *static_cast<const WareHouseList*>(p.data);
        writeList(p, c.wareHouseList, Kind::WareHouseArray, v.size());
        break;
      }
      case Kind::WareHouseArray: {
        const auto& v = *static_cast<const WareHouseList*>(p.data);
        w.classArray(p.id, static_cast<uint32_t>(v.size()), "WareHouse", lib);
        writeElements(Kind::WareHouse, v);
        break;
      }
      case Kind::WareHouse: {
        const auto& h = *static_cast<const WareHouse*>(p.data);
        w.beginClass(p.id, c.wareHouse);
        referList(Kind::IntList, h.availableVehicles);
        break;
      }
      case Kind::GarageList: {
        const auto& v = *static_cast<const PlayerGarageList*>(p.data);
        writeList(p, c.garageList, Kind::GarageArray, v.size());
        break;
      }
      case Kind::GarageArray: {
        const auto& v = *static_cast<const PlayerGarageList*>(p.data);
        w.classArray(p.id, static_cast<uint32_t>(v.size()), "PlayerGarage", lib);
        writeElements(Kind::Garage, v);
        break;
      }
      case Kind::Garage:
        w.beginClass(p.id, c.garage);
        w.int32(static_cast<const PlayerGarage*>(p.data)->parkedVehicle);
        break;
      case Kind::IntList: {
        const auto& v = *static_cast<const std::vector<int32_t>*>(p.data);
        writeList(p, c.intList, Kind::IntArray, v.size());
        break;
      }
      case Kind::IntArray:
        w.int32Array(p.id, *static_cast<const std::vector<int32_t>*>(p.data));
        break;
    }
  }
  w.messageEnd();
  out = w.bytes();
}

namespace {

[[noreturn]] void refuse(const std::string& why) {
  throw SaveDataFormatError(why);
}

class Decoder {
 public:
  explicit Decoder(const Document& d) : d_(d) {}

  SaveData root() {
    const Object* o = d_.find(d_.rootId());
    expectClass(o, "SaveData", {"warehouses", "playerGarages"});
    SaveData s;
    s.warehouses =
        list<std::optional<WareHouse>>(*d_.member(*o, "warehouses"), "WareHouse", BinaryType::Class,
                                       [this](const Value& v) { return wareHouse(v); });
    s.playerGarages = list<std::optional<PlayerGarage>>(
        *d_.member(*o, "playerGarages"), "PlayerGarage", BinaryType::Class,
        [this](const Value& v) { return garage(v); });
    return s;
  }

 private:
  const Object* deref(const Value& v, std::string_view what) const {
    if (v.isNull()) return nullptr;
    if (v.kind != Value::Kind::Reference)
      refuse(std::string(what) + " holds a plain value where an object belongs");
    return d_.find(v.ref);
  }

  void expectClass(const Object* o, std::string_view name,
                   std::initializer_list<std::string_view> members) const {
    if (!o || o->kind != Object::Kind::Class)
      refuse("expected an object of class " + std::string(name));
    const ClassInfo& c = d_.classOf(*o);
    if (c.name != name)
      refuse("unexpected class " + c.name + " where " + std::string(name) + " belongs");
    if (c.members.size() != members.size())
      refuse("class " + c.name + " has " + std::to_string(c.members.size()) +
             " members, the layout " + std::to_string(members.size()));
    for (std::string_view m : members)
      if (!d_.member(*o, m)) refuse("class " + c.name + " lacks member " + std::string(m));
  }

  int32_t int32Member(const Object& o, std::string_view name) const {
    const Value* v = d_.member(o, name);
    if (!v || !v->isInt32()) refuse("member " + std::string(name) + " is not an int32");
    return static_cast<int32_t>(v->integer);
  }

  // A generic list of `element`: none for a null reference.
  template <class T, class ReadElement>
  std::optional<std::vector<T>> list(const Value& v, std::string_view element,
                                     BinaryType elementType, ReadElement read) const {
    const Object* o = deref(v, "a list member");
    if (!o) return std::nullopt;
    if (o->kind != Object::Kind::Class) refuse("a list member refers to an array");
    const std::string& name = d_.classOf(*o).name;
    const std::string_view rest = std::string_view(name).substr(
        name.starts_with(kListPrefix) ? kListPrefix.size() : name.size());
    if (!rest.starts_with(element) || rest.substr(element.size(), 1) != "," ||
        !name.ends_with("]]") || !d_.classOf(*o).system)
      refuse("unexpected class " + name + " where a list of " + std::string(element) + " belongs");
    expectClass(o, name, {"_items", "_size", "_version"});
    const int32_t size = int32Member(*o, "_size");
    if (size < 0) refuse("a list of " + std::string(element) + " with negative _size");
    const Object* items = deref(*d_.member(*o, "_items"), "_items");
    std::vector<T> out;
    if (!items) {
      if (size != 0) refuse("a list of " + std::to_string(size) + " items has no items");
      return out;
    }
    const bool primitive = elementType == BinaryType::Primitive;
    if (primitive ? items->kind != Object::Kind::PrimitiveArray ||
                        items->elementPrimitive != PrimitiveType::Int32
                  : items->kind != Object::Kind::ObjectArray)
      refuse("the items of a list of " + std::string(element) + " are of another kind");
    if (static_cast<uint32_t>(size) > items->count)
      refuse("_size " + std::to_string(size) + " exceeds the " + std::to_string(items->count) +
             " items of a list of " + std::string(element));
    out.reserve(static_cast<size_t>(size));
    const auto values = d_.values(*items);
    for (int32_t i = 0; i < size; ++i) out.push_back(read(values[static_cast<size_t>(i)]));
    return out;
  }

  // A null element stays in its place.
  std::optional<WareHouse> wareHouse(const Value& v) const {
    const Object* o = deref(v, "a warehouse");
    if (!o) return std::nullopt;
    expectClass(o, "WareHouse", {"availableVehicles"});
    WareHouse h;
    h.availableVehicles = list<int32_t>(*d_.member(*o, "availableVehicles"), "System.Int32",
                                        BinaryType::Primitive, [](const Value& x) {
                                          if (!x.isInt32())
                                            refuse("a vehicle index that is not an int32");
                                          return static_cast<int32_t>(x.integer);
                                        });
    return h;
  }

  std::optional<PlayerGarage> garage(const Value& v) const {
    const Object* o = deref(v, "a garage");
    if (!o) return std::nullopt;
    expectClass(o, "PlayerGarage", {"parkedVehicle"});
    return PlayerGarage{int32Member(*o, "parkedVehicle")};
  }

  const Document& d_;
};

}  // namespace

SaveData decodeSaveData(std::span<const uint8_t> bytes) {
  try {
    // Null runs let a few bytes claim many elements: bound the values by the file's size, far
    // above what a real save holds (a few values per byte).
    eng::nrbf::ReadLimits limits;
    limits.maxValues = std::min<size_t>(limits.maxValues, 8 * bytes.size() + 4096);
    const Document doc = eng::nrbf::Reader::read(bytes, limits);
    return Decoder(doc).root();
  } catch (const eng::nrbf::FormatError& e) {
    throw SaveDataFormatError(std::string("damaged stream ") + e.what());
  }
}
