/*
 * Builds the listing in two passes: the first walks the sorted component types and, while writing
 * their fields and operations, gathers each record type it meets; the second writes those records.
 * The map of records is the state shared between the passes, so it must be complete before the
 * second begins. Ordered JSON keeps members as inserted, which puts the name first on each line.
 */
#include "platform/scenario/type_listing.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/type_registry.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// Records met in fields and arguments, by name; a record inside a record is met too.
using Records = std::map<std::string, const FieldList*>;

// Follows the chain of element types, so a list of records leads to the record inside. A null type
// ends the loop at once.
void collect(const ValueType* t, Records& out) {
  for (; t; t = t->elementType()) {
    if (const FieldList* f = t->recordFields()) {
      // Stopping at a known record also ends the recursion for a record that contains itself,
      // directly or through another. It must be entered before its fields are visited.
      if (!out.emplace(t->name(), f).second) return;  // seen, with what it holds
      for (const FieldInfo& inner : f->fields()) collect(inner.type, out);
    }
  }
}

// Passing null for records writes the fields without collecting, as the second pass needs: it is
// iterating over that very map, and the first pass has already followed nested records.
Json fieldsJson(const FieldList& fields, Records* records) {
  Json out = Json::array();
  for (const FieldInfo& f : fields.fields()) {
    Json field = {{"name", f.name}, {"type", f.type ? f.type->name() : "?"}};
    // What data may give, when the type says more than its kind.
    if (f.limits) field["range"] = f.limits->text();
    if (const EnumInfo* e = f.type ? f.type->enumInfo() : nullptr) {
      Json values = Json::array();
      for (const EnumValue& v : e->values) values.push_back({{"value", v.value}, {"name", v.name}});
      field["values"] = std::move(values);
      if (e->flags) field["flags"] = true;
    }
    out.push_back(std::move(field));
    if (records) collect(f.type, *records);
  }
  return out;
}

Json stateJson(const TypeInfo& t) {
  Json out = Json::array();
  for (const StateInfo& st : t.states())
    out.push_back({{"name", st.name}, {"type", st.type ? st.type->name() : "?"}});
  return out;
}

Json opJson(const OpInfo& op, Records& records) {
  Json arg = nullptr;
  // The data type's name is preferred, and its records are collected. The C++ name is used only
  // when there is an argument that has no data type; with neither, arg stays null.
  if (op.argValueType) {
    arg = op.argValueType->name();
    collect(op.argValueType, records);
  } else if (op.argType) {
    arg = cppTypeName(*op.argType);
  }
  return {{"name", op.name.str()}, {"arg", arg}};
}

}  // namespace

std::string typeListingJson(const TypeRegistry& registry) {
  std::vector<const TypeInfo*> types = registry.all();
  std::sort(types.begin(), types.end(),
            [](const TypeInfo* a, const TypeInfo* b) { return a->name() < b->name(); });
  Records records;
  Json list = Json::array();
  for (const TypeInfo* t : types) {
    std::vector<const OpInfo*> ops;
    for (const OpInfo& o : t->ops()) ops.push_back(&o);
    // Pointers are sorted, leaving the registry's own order alone. A stable sort keeps overloads
    // of one name in declared order, so the listing does not vary between runs.
    std::stable_sort(ops.begin(), ops.end(), [](const OpInfo* a, const OpInfo* b) {
      return a->name.text() < b->name.text();
    });
    Json opList = Json::array();
    for (const OpInfo* o : ops) opList.push_back(opJson(*o, records));
    list.push_back({{"name", t->name()},
                    {"fields", fieldsJson(t->fields(), &records)},
                    {"ops", opList},
                    {"state", stateJson(*t)}});
  }
  // Records inside records were collected with them.
  Json recordList = Json::array();
  for (const auto& [name, fields] : records)
    recordList.push_back({{"name", name}, {"fields", fieldsJson(*fields, nullptr)}});
  // One type or record a line, so `drive --types | grep Rigidbody` shows the whole of it.
  std::string out = "{\"types\": [";
  // Each entry is dumped separately to get one line apiece. The separator goes before an entry, so
  // the first has no comma and an empty list still gives valid JSON.
  for (size_t i = 0; i < list.size(); ++i) out += (i ? ",\n  " : "\n  ") + list[i].dump();
  out += "\n],\n\"records\": [";
  for (size_t i = 0; i < recordList.size(); ++i)
    out += (i ? ",\n  " : "\n  ") + recordList[i].dump();
  return out + "\n]}";
}

}  // namespace eng
