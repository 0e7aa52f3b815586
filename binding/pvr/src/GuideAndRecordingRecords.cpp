/*
 * Gives guide entries and recordings their own copies of their texts and sets the start values of
 * their numbers. Each record has one table of member pointers, and both its AllocResources and its
 * FreeResources walk that table, so what is copied is also what is freed. The constructors change
 * only the numbers that start at -1 and leave the other members as they find them.
 */
#include "TextFields.h"
#include "mivu/pvr/EPG.h"
#include "mivu/pvr/Recordings.h"

namespace mivu::addon {
namespace {

// A text left out of this table would be neither duplicated nor freed here. The size is fixed by
// hand: raising it without adding an entry leaves a null member pointer, which the copy loop would
// then use.
constexpr std::array<char * EPG_TAG::*, 17> kGuideTexts = {&EPG_TAG::title,
                                                           &EPG_TAG::original_title,
                                                           &EPG_TAG::episode_name,
                                                           &EPG_TAG::plot_outline,
                                                           &EPG_TAG::plot,
                                                           &EPG_TAG::cast,
                                                           &EPG_TAG::director,
                                                           &EPG_TAG::writer,
                                                           &EPG_TAG::imdb_number,
                                                           &EPG_TAG::series_link,
                                                           &EPG_TAG::icon_path,
                                                           &EPG_TAG::genre_description,
                                                           &EPG_TAG::first_aired,
                                                           &EPG_TAG::parental_rating_code,
                                                           &EPG_TAG::parental_rating_icon,
                                                           &EPG_TAG::parental_rating_source,
                                                           &EPG_TAG::title_extra_info};

// Many names also occur in the guide table, but these pointers belong to another struct, so a text
// that both records gain needs an entry in each table.
constexpr std::array<char * PVR_RECORDING::*, 17> kRecordingTexts = {
    &PVR_RECORDING::recording_id,
    &PVR_RECORDING::title,
    &PVR_RECORDING::title_extra_info,
    &PVR_RECORDING::episode_name,
    &PVR_RECORDING::series_name,
    &PVR_RECORDING::directory,
    &PVR_RECORDING::plot,
    &PVR_RECORDING::genre_description,
    &PVR_RECORDING::channel_name,
    &PVR_RECORDING::icon_path,
    &PVR_RECORDING::thumbnail_path,
    &PVR_RECORDING::fanart_path,
    &PVR_RECORDING::first_aired,
    &PVR_RECORDING::parental_rating_code,
    &PVR_RECORDING::parental_rating_icon,
    &PVR_RECORDING::parental_rating_source,
    &PVR_RECORDING::provider_name};

}  // namespace

PVREPGTag::PVREPGTag() {
  // These three start at -1, which keeps an unset number apart from a real 0.
  m_cStructure->series_number = -1;
  m_cStructure->episode_number = -1;
  m_cStructure->episode_part_number = -1;
}

void PVREPGTag::AllocResources(const EPG_TAG* source, EPG_TAG* target) {
  text_fields::Copy(kGuideTexts, source, target);
}
void PVREPGTag::FreeResources(EPG_TAG* record) { text_fields::Release(kGuideTexts, record); }

PVRRecording::PVRRecording() {
  PVR_RECORDING& record = *m_cStructure;
  // Taking addresses lets one loop set them all. The members must therefore be int32_t; one of
  // another width will not compile in this list.
  for (int32_t* field : {&record.series_number, &record.episode_number, &record.episode_part_number,
                         &record.duration, &record.priority, &record.lifetime, &record.genre_type,
                         &record.genre_sub_type, &record.play_count, &record.last_played_position,
                         &record.channel_uid, &record.client_provider_uid, &record.parental_rating,
                         &record.reserved_4}) {
    *field = -1;
  }
}

void PVRRecording::AllocResources(const PVR_RECORDING* source, PVR_RECORDING* target) {
  text_fields::Copy(kRecordingTexts, source, target);
}
void PVRRecording::FreeResources(PVR_RECORDING* record) {
  text_fields::Release(kRecordingTexts, record);
}

}  // namespace mivu::addon
