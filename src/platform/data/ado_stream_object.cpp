// "ADODB.Stream" for scripts: bytes between byte arrays and files.

#include "platform/automation/member_table.h"
#include "platform/data/ado_object_support.h"
#include "platform/data/ado_objects.h"
#include "platform/data/stream.h"

namespace data {

using automation::InvokeKind;
using automation::Members;
using automation::Object;
using automation::ObjectRef;
using automation::Variant;
using ado_detail::Given;
using ado_detail::Guarded;
using ado_detail::Long;

namespace {

const QString kStreamSource = QStringLiteral("ADODB.Stream");

class StreamObject : public Object {
 public:
  QString TypeName() const override { return QStringLiteral("Stream"); }
  Variant Invoke(const QString& member, InvokeKind kind, std::span<Variant> args) override
  {
    static const auto table = Members<StreamObject>()
        .property("Type", [](StreamObject& s) { return Long(s.stream_.Type); },
                  [](StreamObject& s, const Variant& v) { s.stream_.Type = v.toLong(); })
        .property("State", [](StreamObject& s) { return Long(s.stream_.State()); })
        // Open([Source], [Mode], [Options], [UserName], [Password]): a new, empty stream.
        .method("Open", 0, 5, [](StreamObject& s, std::span<Variant>) {
          s.stream_.Open();
          return Variant();
        })
        .method("Close", 0, 0, [](StreamObject& s, std::span<Variant>) {
          s.stream_.Close();
          return Variant();
        })
        .method("Write", 1, 1, [](StreamObject& s, std::span<Variant> a) {
          s.stream_.Write(a[0].value());
          return Variant();
        })
        .method("Read", 0, 1, [](StreamObject& s, std::span<Variant> a) {
          return s.stream_.Read(Given(a, 0) ? a[0].toLong() : -1);
        })
        .method("SaveToFile", 1, 2, [](StreamObject& s, std::span<Variant> a) {
          s.stream_.SaveToFile(a[0].toString(), Given(a, 1) ? a[1].toLong() : adSaveCreateNotExist);
          return Variant();
        })
        .method("LoadFromFile", 1, 1, [](StreamObject& s, std::span<Variant> a) {
          s.stream_.LoadFromFile(a[0].toString());
          return Variant();
        })
        .method("SetEOS", 0, 0, [](StreamObject& s, std::span<Variant>) {
          s.stream_.SetEOS();
          return Variant();
        })
        .property("Size", [](StreamObject& s) { return Long(s.stream_.Size()); })
        .property("EOS", [](StreamObject& s) { return Variant(s.stream_.Position() >= s.stream_.Size()); })
        .property("Position", [](StreamObject& s) { return Long(s.stream_.Position()); },
                  [](StreamObject& s, const Variant& v) { s.stream_.SetPosition(v.toLong()); });
    return Guarded(kStreamSource, [&] { return table.invoke(*this, member, kind, args); });
  }

 private:
  Stream stream_;
};

}  // namespace

ObjectRef NewStreamObject() { return std::make_shared<StreamObject>(); }

}  // namespace data
