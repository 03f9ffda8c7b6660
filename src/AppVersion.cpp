// The packaged version label and number, shown by the installed app.
namespace zz {
const char* const kVersionLabel = "1.0.0";
const int kVersionNumber = 100;
}  // namespace zz
