/*
 * Checks ServiceProvider against an app installed on a FakeDevice by comparing the shelf it
 * returns, mostly as text, with expected lines. Shelf ties together the device, the place of
 * install, the plist form and the process environment: a test builds it, publishes categories
 * through it and gives its environment to a provider. The parameterized tests run for both places
 * and both forms, so one expectation must hold in all four combinations. The storage tests choose
 * place and form themselves, because they look at where the list is read from and how long that
 * choice lasts.
 */
#include "ServiceProvider.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

#include "FakeDevice.h"
#include "ShelfDescription.h"

namespace mivu::topshelf {
namespace {

using testing::AppInfo;
using testing::Arr;
using testing::Dict;
using testing::PlistFormat;
using testing::PlistNode;
using testing::Str;

// Decides the app path and, with it, where the list is published: the group's preferences plist
// for kSandboxed, RA/topshelf.dict for kDevelopment.
enum class Install { kSandboxed, kDevelopment };

// "group." plus the bundle identifier "tv.mivu.app". An app installed here under another
// identifier would not find what these paths publish.
constexpr const char* kGroup = "group.tv.mivu.app";
constexpr const char* kDevelopmentShared = "/var/mobile/Library/Caches/group.tv.mivu.app";

std::string SandboxedShared() { return std::string(testing::kAppGroupContainerPath) + "/Library/Caches"; }

PlistNode Movie(const char* title, const char* thumb, const char* url) {
  return Dict({{"title", Str(title)}, {"thumb", Str(thumb)}, {"url", Str(url)}});
}

// Keeps the identifier at "tv.mivu.app" while the URL types vary, so that the paths made from
// kGroup still fit.
PlistNode AppWithUrlTypes(PlistNode urlTypes) {
  return Dict({{"CFBundleIdentifier", Str("tv.mivu.app")}, {"CFBundleURLTypes", urlTypes}});
}

PlistNode MyAppScheme() {
  return AppWithUrlTypes(Arr({Dict({{"CFBundleURLName", Str("tv.mivu.app")}, {"CFBundleURLSchemes", Arr({Str("myapp")})}})}));
}

// A device with the app installed one way, publishing in one form.
class Shelf {
 public:
  // device_ is declared first, so it already exists when the body installs the app on it.
  // environment_ is filled only here, since InstallApp returns it.
  Shelf(Install install, PlistFormat format, const PlistNode& appInfo) : install_(install), format_(format) {
    environment_ = device_.InstallApp(
        install == Install::kSandboxed ? testing::kSandboxedAppPath : testing::kDevelopmentAppPath, appInfo);
  }

  // The categories sit under the key "topshelfCategories" here, whereas PublishToFile makes them
  // the root of its file.
  void PublishToDefaults(const PlistNode& categories) const {
    device_.WritePlist(std::string(testing::kAppGroupContainerPath) + "/Library/Preferences/" + kGroup + ".plist",
                       Dict({{"topshelfCategories", categories}}), format_);
  }
  void PublishToFile(const PlistNode& categories) const {
    device_.WritePlist(std::string(kDevelopmentShared) + "/RA/topshelf.dict", categories, format_);
  }
  void Publish(const PlistNode& categories) const {
    install_ == Install::kSandboxed ? PublishToDefaults(categories) : PublishToFile(categories);
  }

  // Ends in a slash, so a test can append a category key and a file name directly.
  std::string ResourcesFolder() const {
    return "file://" + (install_ == Install::kSandboxed ? SandboxedShared() : std::string(kDevelopmentShared)) + "/RA/";
  }
  // Asks the provider for its items on each call, so calling it twice makes two separate requests.
  std::string Describe(ServiceProvider& provider) const {
    return testing::DescribeShelf(provider.topShelfItems(), ResourcesFolder());
  }

  const platform::ProcessEnvironment& environment() const { return environment_; }
  const testing::FakeDevice& device() const { return device_; }

 private:
  testing::FakeDevice device_;
  Install install_;
  PlistFormat format_;
  platform::ProcessEnvironment environment_;
};

class ServiceProviderTest : public ::testing::TestWithParam<std::tuple<Install, PlistFormat>> {
 protected:
  Shelf MakeShelf(const PlistNode& appInfo) const {
    return Shelf(std::get<0>(GetParam()), std::get<1>(GetParam()), appInfo);
  }
};

TEST_P(ServiceProviderTest, TwoEntriesInTheAppsScheme) {
  Shelf shelf = MakeShelf(MyAppScheme());
  shelf.Publish(Dict({{"movies", Dict({{"categoryTitle", Str("Movies")},
                                       {"categoryItems", Arr({Movie("One", "1.png", "42"), Movie("Two", "2.png", "43")})}})}}));
  ServiceProvider provider(shelf.environment());
  EXPECT_EQ(provider.topShelfStyle(), platform::TopShelfContentStyle::kSectioned);
  EXPECT_EQ(shelf.Describe(provider),
            "section Movies\n"
            "  One image=RA/movies/1.png display=myapp://display/movie/42 play=myapp://play/movie/42\n"
            "  Two image=RA/movies/2.png display=myapp://display/movie/43 play=myapp://play/movie/43\n");
}

// Compares the whole picture URL instead of the shortened text: the category's key "movies", not a
// title, names the folder under RA.
TEST_P(ServiceProviderTest, PictureLiesInTheCategorysFolder) {
  Shelf shelf = MakeShelf(AppInfo("tv.mivu.app"));
  shelf.Publish(Dict({{"movies", Dict({{"categoryItems", Arr({Movie("P", "poster.jpg", "1")})}})}}));
  ServiceProvider provider(shelf.environment());
  std::vector<platform::ContentItem> sections = provider.topShelfItems();
  // The ASSERT lines stop the test before an empty vector is indexed or a missing URL is
  // dereferenced.
  ASSERT_EQ(sections.size(), 1u);
  ASSERT_EQ(sections[0].topShelfItems().size(), 1u);
  ASSERT_TRUE(sections[0].topShelfItems()[0].imageURL());
  EXPECT_EQ(sections[0].topShelfItems()[0].imageURL()->absoluteString(), shelf.ResourcesFolder() + "movies/poster.jpg");
}

// The first type's name, "other.app", differs from the app's identifier, so its scheme "a" is
// passed over. The second type matches, and the first of its schemes, "b", is used rather than
// "c".
TEST_P(ServiceProviderTest, SchemeFromTheSecondUrlType) {
  Shelf shelf = MakeShelf(AppWithUrlTypes(
      Arr({Dict({{"CFBundleURLName", Str("other.app")}, {"CFBundleURLSchemes", Arr({Str("a")})}}),
           Dict({{"CFBundleURLName", Str("tv.mivu.app")}, {"CFBundleURLSchemes", Arr({Str("b"), Str("c")})}})})));
  shelf.Publish(Dict({{"k", Dict({{"categoryItems", Arr({Movie("X", "x.png", "9")})}})}}));
  ServiceProvider provider(shelf.environment());
  EXPECT_EQ(shelf.Describe(provider), "section -\n  X image=RA/k/x.png display=b://display/movie/9 play=b://play/movie/9\n");
}

// With no URL types to take a scheme from, the links fall back to "mivu". The category has no
// title either, which the text shows as "-".
TEST_P(ServiceProviderTest, DefaultSchemeWithoutUrlTypes) {
  Shelf shelf = MakeShelf(AppInfo("tv.mivu.app"));
  shelf.Publish(Dict({{"k", Dict({{"categoryItems", Arr({Movie("X", "x.png", "9")})}})}}));
  ServiceProvider provider(shelf.environment());
  EXPECT_EQ(shelf.Describe(provider),
            "section -\n  X image=RA/k/x.png display=mivu://display/movie/9 play=mivu://play/movie/9\n");
}

TEST_P(ServiceProviderTest, NothingPublishedGivesAnEmptyShelf) {
  Shelf shelf = MakeShelf(AppInfo("tv.mivu.app"));
  ServiceProvider provider(shelf.environment());
  EXPECT_TRUE(provider.topShelfItems().empty());
}

// The published value is an array where a dictionary of categories is expected. It is readable,
// yet gives no sections.
TEST_P(ServiceProviderTest, PublishedValueOfAnotherTypeGivesAnEmptyShelf) {
  Shelf shelf = MakeShelf(AppInfo("tv.mivu.app"));
  shelf.Publish(Arr({Dict({{"categoryTitle", Str("T")}})}));
  ServiceProvider provider(shelf.environment());
  EXPECT_TRUE(provider.topShelfItems().empty());
}

// One provider serves both requests, so an empty first answer must not be kept for the second.
TEST_P(ServiceProviderTest, NewlyPublishedCategoriesShowAtTheNextRequest) {
  Shelf shelf = MakeShelf(AppInfo("tv.mivu.app"));
  ServiceProvider provider(shelf.environment());
  EXPECT_EQ(shelf.Describe(provider), "");
  shelf.Publish(Dict({{"k", Dict({{"categoryTitle", Str("New")}})}}));
  EXPECT_EQ(shelf.Describe(provider), "section New\n");
}

// Combine makes four runs, with names such as SandboxedXml and DevelopmentBinary. GoogleTest needs
// these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    InstallsAndForms, ServiceProviderTest,
    ::testing::Combine(::testing::Values(Install::kSandboxed, Install::kDevelopment),
                       ::testing::Values(PlistFormat::kXml, PlistFormat::kBinary)),
    [](const ::testing::TestParamInfo<std::tuple<Install, PlistFormat>>& info) {
      return std::string(std::get<0>(info.param) == Install::kSandboxed ? "Sandboxed" : "Development") +
             (std::get<1>(info.param) == PlistFormat::kXml ? "Xml" : "Binary");
    });

// Both places are filled at once with different titles, so reading the wrong one shows up as the
// wrong section instead of an empty shelf.
TEST(ServiceProviderStorageTest, SandboxedReadsUserDefaultsAndDevelopmentReadsTheFile) {
  for (Install install : {Install::kSandboxed, Install::kDevelopment}) {
    Shelf shelf(install, PlistFormat::kBinary, AppInfo("tv.mivu.app"));
    shelf.PublishToDefaults(Dict({{"k", Dict({{"categoryTitle", Str("from defaults")}})}}));
    shelf.PublishToFile(Dict({{"k", Dict({{"categoryTitle", Str("from file")}})}}));
    ServiceProvider provider(shelf.environment());
    EXPECT_EQ(shelf.Describe(provider),
              install == Install::kSandboxed ? "section from defaults\n" : "section from file\n");
  }
}

TEST(ServiceProviderStorageTest, BrokenPublishedFileGivesAnEmptyShelf) {
  Shelf shelf(Install::kDevelopment, PlistFormat::kXml, AppInfo("tv.mivu.app"));
  // The list breaks off after a key, with neither a value nor closing tags, so it cannot be
  // parsed.
  shelf.device().WriteFile(std::string(kDevelopmentShared) + "/RA/topshelf.dict", "<plist><dict><key>k</key>");
  ServiceProvider provider(shelf.environment());
  ::testing::internal::CaptureStderr();
  // Capturing starts after the provider is built, so the message naming topshelf.dict has to come
  // from this request.
  EXPECT_TRUE(provider.topShelfItems().empty());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("topshelf.dict"), std::string::npos);
}

TEST(ServiceProviderStorageTest, InstallPlaceIsKeptForTheLifeOfTheProcess) {
  Shelf shelf(Install::kDevelopment, PlistFormat::kXml, AppInfo("tv.mivu.app"));
  shelf.PublishToFile(Dict({{"k", Dict({{"categoryTitle", Str("kept")}})}}));
  ServiceProvider provider(shelf.environment());
  EXPECT_EQ(shelf.Describe(provider), "section kept\n");
  // Removes only the app's own folder; the published file lies under the shared caches folder and
  // stays. The provider that has already answered goes on finding it, while a new one, made after
  // the removal, gets an empty shelf.
  std::filesystem::remove_all(shelf.device().Disk(testing::kDevelopmentAppPath));
  EXPECT_EQ(shelf.Describe(provider), "section kept\n");
  EXPECT_EQ(ServiceProvider(shelf.environment()).topShelfItems().size(), 0u);
}

TEST(ServiceProviderStorageTest, ConcurrentRequestsSeeTheSameShelf) {
  Shelf shelf(Install::kSandboxed, PlistFormat::kBinary, MyAppScheme());
  shelf.Publish(Dict({{"movies", Dict({{"categoryTitle", Str("Movies")},
                                       {"categoryItems", Arr({Movie("One", "1.png", "42")})}})}}));
  ServiceProvider provider(shelf.environment());
  // Sized before the threads start, so each thread writes its own element and no lock is needed
  // for the results.
  std::vector<std::string> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    // i is captured by value because the loop goes on changing it. The rest is captured by
    // reference, so the threads must be joined before these locals go or the results are read.
    threads.emplace_back([&, i] { seen[i] = shelf.Describe(provider); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::string& description : seen) {
    EXPECT_EQ(description,
              "section Movies\n  One image=RA/movies/1.png display=myapp://display/movie/42 play=myapp://play/movie/42\n");
  }
}

}  // namespace
}  // namespace mivu::topshelf
