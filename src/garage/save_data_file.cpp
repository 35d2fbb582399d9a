/*
 * Turns the two saved lists into a binary object stream and back. Encoding walks the lists breadth
 * first with a queue: a reference is written with a new id, and the object's own record follows
 * later under that id. Decoding has the platform's reader parse the bytes into a document of
 * objects, then checks classes and members against the expected layout and copies the values out.
 * Both directions rely on the same class and member names, so a change on one side has to be
 * matched on the other. Layout errors and reader errors both reach the caller as
 * SaveDataFormatError.
 */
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
// Written in full when encoding; the decoder compares only the part before the first comma, so a
// differing library version in a file does not matter.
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

// The class descriptions that one encoding needs, built around the id given to the game library.
// The order of members here is the order in which encodeSaveData has to write their values.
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
  // An object already referred to but not yet written. `data` points into the caller's lists,
  // which must stay unchanged until the write ends, and `kind` alone tells which type to cast it
  // back to.
  struct Pending {
    Kind kind;
    int32_t id;
    const void* data;
  };
  std::vector<Pending> queue;
  // The id is taken when the reference is written; the queue entry makes the loop below write the
  // record under that same id, so no reference is left without its object.
  auto refer = [&](Kind kind, const void* data) {
    const int32_t id = w.nextId();
    w.reference(id);
    queue.push_back({kind, id, data});
  };
  // A list that is none takes no id and no queue entry, while an empty one is still written as a
  // list object with an empty array.
  auto referList = [&](Kind kind, const auto& list) {
    if (list)
      refer(kind, &*list);
    else
      w.null();
  };
  // The list object and its item array share one `data` pointer: the array is queued as an object
  // of its own and reads the same vector when its turn comes. The values follow the member order
  // set by listClass.
  auto writeList = [&](const Pending& p, const ClassInfo& cls, Kind arrayKind, size_t size) {
    w.beginClass(p.id, cls);
    refer(arrayKind, p.data);
    w.int32(static_cast<int32_t>(size));
    w.int32(static_cast<int32_t>(size));  // as many changes as a list built by adding each
  };
  // Null elements take no id; consecutive ones share one record, as the serialiser writes them.
  auto writeElements = [&](Kind kind, const auto& elements) {
    // For the elements A, none, none, B this refers to A, writes one null record of 2, then refers
    // to B.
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
  // The queue grows while it is walked, so its size is read anew each round. With both lists
  // filled the order is: warehouse list, garage list, warehouse array, garage array, the
  // warehouses, the garages, then the vehicle lists and last their arrays.
  for (size_t head = 0; head < queue.size(); ++head) {
    // Copied rather than referenced, because refer pushes to the queue and may move its storage.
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

// Sharing lets a few bytes of references stand for a whole list many times over; this much is
// allowed beyond the stream's own values, for the little sharing real files have (the
// platform's empty lists all name one empty array).
constexpr size_t kSharingAllowance = 4096;

// Builds the lists from a parsed document while checking its layout. One instance serves one
// decode, since the seen marks and the budget carry over from the warehouses to the garages; it
// keeps a reference to the document, which must outlive it.
class Decoder {
 public:
  // Objects that hold 100 values in all give a limit of 100 + 4096 = 4196 elements; limit_ keeps
  // that figure for the error message while budget_ counts down.
  explicit Decoder(const Document& d) : d_(d), seen_(d.objects().size()) {
    size_t values = 0;
    for (const Object& o : d.objects()) values += o.count;
    limit_ = values + kSharingAllowance;
    budget_ = limit_;
  }

  SaveData root() {
    const Object* o = d_.find(d_.rootId());
    expectClass(o, "SaveData", {"warehouses", "playerGarages"});
    SaveData s;
    s.warehouses = wareHouses(*d_.member(*o, "warehouses"));
    s.playerGarages = garages(*d_.member(*o, "playerGarages"));
    return s;
  }

 private:
  // An object is decoded the first time it is met; later references copy that first result from
  // the slot of the list being built that holds it.
  enum class Use : uint8_t { None, WareHouse, Garage, Vehicles };
  // For a list of vehicles, `slot` is the index of the warehouse that first held it, not a
  // position within the list.
  struct Seen {
    Use use = Use::None;
    uint32_t slot = 0;
  };
  // The index is the object's distance from the start of the document's array, so `o` must refer
  // into that array and not to a copy.
  Seen& seen(const Object& o) { return seen_[static_cast<size_t>(&o - d_.objects().data())]; }

  // Every element that goes into the lists, copies included, is paid for from one budget.
  void charge(size_t elements) {
    if (elements > budget_)
      refuse("the lists would hold more than " + std::to_string(limit_) +
             " elements, more than the stream's values allow: objects referred to from many "
             "places multiply them");
    budget_ -= elements;
  }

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

  // The `_size` elements of a generic list of `element`, charged to the budget: none for a null
  // reference.
  std::optional<std::span<const Value>> listItems(const Value& v, std::string_view element,
                                                  bool primitive) {
    const Object* o = deref(v, "a list member");
    if (!o) return std::nullopt;
    if (o->kind != Object::Kind::Class) refuse("a list member refers to an array");
    const std::string& name = d_.classOf(*o).name;
    // What follows the prefix, or an empty view if the prefix is absent, which then fails the test
    // below. Requiring a comma right after the element name keeps a class such as `WareHouse2`
    // from passing as `WareHouse`.
    const std::string_view rest = std::string_view(name).substr(
        name.starts_with(kListPrefix) ? kListPrefix.size() : name.size());
    if (!rest.starts_with(element) || rest.substr(element.size(), 1) != "," ||
        !name.ends_with("]]") || !d_.classOf(*o).system)
      refuse("unexpected class " + name + " where a list of " + std::string(element) + " belongs");
    expectClass(o, name, {"_items", "_size", "_version"});
    const int32_t size = int32Member(*o, "_size");
    // Tested before the casts to unsigned below, where -1 would turn into a huge count.
    if (size < 0) refuse("a list of " + std::string(element) + " with negative _size");
    const Object* items = deref(*d_.member(*o, "_items"), "_items");
    // A missing array is accepted when _size is 0 and gives an empty list, distinct from the none
    // that a null list reference gives.
    if (!items) {
      if (size != 0) refuse("a list of " + std::to_string(size) + " items has no items");
      return std::span<const Value>{};
    }
    if (primitive ? items->kind != Object::Kind::PrimitiveArray ||
                        items->elementPrimitive != PrimitiveType::Int32
                  : items->kind != Object::Kind::ObjectArray)
      refuse("the items of a list of " + std::string(element) + " are of another kind");
    // The array may be longer than the list: _size 3 with 4 items yields the first 3, and the rest
    // is ignored.
    if (static_cast<uint32_t>(size) > items->count)
      refuse("_size " + std::to_string(size) + " exceeds the " + std::to_string(items->count) +
             " items of a list of " + std::string(element));
    charge(static_cast<size_t>(size));
    return d_.values(*items).first(static_cast<size_t>(size));
  }

  std::optional<WareHouseList> wareHouses(const Value& v) {
    const auto items = listItems(v, "WareHouse", false);
    if (!items) return std::nullopt;
    WareHouseList out;
    out.reserve(items->size());
    for (const Value& e : *items) {
      const Object* o = deref(e, "a warehouse");
      if (!o) {
        out.emplace_back();
        continue;
      }
      Seen& s = seen(*o);
      if (s.use == Use::WareHouse) {
        const auto& first = out[s.slot];
        // listItems has already charged for the warehouse itself, so a copy pays only for the
        // vehicle indices it duplicates.
        charge(first->availableVehicles ? first->availableVehicles->size() : 0);
        out.push_back(first);
        continue;
      }
      s = {Use::WareHouse, static_cast<uint32_t>(out.size())};
      out.push_back(wareHouse(*o, out));
    }
    return out;
  }

  // `before` holds the warehouses decoded so far: a list of vehicles met again is copied from
  // the one that met it first.
  WareHouse wareHouse(const Object& o, const WareHouseList& before) {
    expectClass(&o, "WareHouse", {"availableVehicles"});
    WareHouse h;
    const Object* list = deref(*d_.member(o, "availableVehicles"), "availableVehicles");
    if (!list) return h;
    Seen& s = seen(*list);
    if (s.use == Use::Vehicles) {
      h.availableVehicles = before[s.slot]->availableVehicles;
      charge(h.availableVehicles->size());
      return h;
    }
    // before.size() is the index this warehouse will get, because the caller pushes it only after
    // this method returns.
    s = {Use::Vehicles, static_cast<uint32_t>(before.size())};
    // `list` is not null here, so listItems either returns a value or throws, and `items` can be
    // dereferenced.
    const auto items = listItems(*d_.member(o, "availableVehicles"), "System.Int32", true);
    std::vector<int32_t>& vehicles = h.availableVehicles.emplace();
    vehicles.reserve(items->size());
    for (const Value& x : *items) {
      if (!x.isInt32()) refuse("a vehicle index that is not an int32");
      vehicles.push_back(static_cast<int32_t>(x.integer));
    }
    return h;
  }

  std::optional<PlayerGarageList> garages(const Value& v) {
    const auto items = listItems(v, "PlayerGarage", false);
    if (!items) return std::nullopt;
    PlayerGarageList out;
    out.reserve(items->size());
    for (const Value& e : *items) {
      const Object* o = deref(e, "a garage");
      if (!o) {
        out.emplace_back();
        continue;
      }
      Seen& s = seen(*o);
      if (s.use == Use::Garage) {
        // A garage holds no list of its own, so a copy costs nothing beyond the element listItems
        // charged for.
        out.push_back(out[s.slot]);
        continue;
      }
      s = {Use::Garage, static_cast<uint32_t>(out.size())};
      expectClass(o, "PlayerGarage", {"parkedVehicle"});
      out.push_back(PlayerGarage{int32Member(*o, "parkedVehicle")});
    }
    return out;
  }

  const Document& d_;
  std::vector<Seen> seen_;  // by index into the document's objects
  size_t limit_ = 0;
  size_t budget_ = 0;
};

}  // namespace

// The result owns its lists and does not depend on `doc`, which ends with this call. Errors raised
// by refuse pass the catch unchanged; the reader's FormatError is rewrapped.
SaveData decodeSaveData(std::span<const uint8_t> bytes) {
  try {
    // Null runs let a few bytes claim many elements: bound the values by the file's size, far
    // above what a real save holds (a few values per byte).
    eng::nrbf::ReadLimits limits;
    // A file of 1000 bytes may hold at most 8 * 1000 + 4096 = 12096 values, or fewer if the
    // reader's own limit is lower.
    limits.maxValues = std::min<size_t>(limits.maxValues, 8 * bytes.size() + 4096);
    const Document doc = eng::nrbf::Reader::read(bytes, limits);
    return Decoder(doc).root();
  } catch (const eng::nrbf::FormatError& e) {
    throw SaveDataFormatError(std::string("damaged stream ") + e.what());
  }
}
