#!/usr/bin/env bash
# The fake Jellyfin server the PVR add-on's tests talk to: starts it with the
# demo fixture on a free loopback port and walks through what the add-on's
# login actions ask of a server (ping, public facts, password login, token
# check, storage), then what channel loading, the guide and playback ask
# (channels, a day of programmes, PlaybackInfo for a transcoded and a
# directly played channel), then Quick Connect and logout, writing the exchange to
# $OUT/fake-jellyfin/session.txt. Tokens and secrets are shown shortened;
# the server's own request log (credentials redacted) is requests.jsonl.
set -euo pipefail
source "$ROOT/scripts/lib.sh"

out="$OUT/fake-jellyfin"
mkdir -p "$out"
start_demo_server "$out"
base="$demo_server_url"

client='MediaBrowser Client="Tivra PVR", Device="Mivu", DeviceId="demo-device", Version="23.0.0"'
# A second device, so its Quick Connect login leaves the first one's token alone.
other='MediaBrowser Client="Tivra PVR", Device="Mivu", DeviceId="demo-device-2", Version="23.0.0"'
# member NAME: the text value of a JSON member in the answer on stdin.
member() { sed -n "s/.*\"$1\":\"\([^\"]*\)\".*/\1/p"; }
shorten() { sed -E 's/([0-9a-f]{4})[0-9a-f]{28,60}/\1.../g'; }
call() {
    local method="$1" path="$2" auth="$3" body="${4:-}"
    echo "== $method $path"
    if [[ -n "$body" ]]; then
        curl -s -X "$method" -H "Authorization: $auth" -H "Content-Type: application/json" -d "$body" \
            -w '\n-> %{http_code}\n' "$base$path"
    else
        curl -s -X "$method" -H "Authorization: $auth" -w '\n-> %{http_code}\n' "$base$path"
    fi
}

{
    call GET /System/Ping "$client"
    call GET /System/Info/Public "$client"
    login=$(curl -s -H "Authorization: $client" -H "Content-Type: application/json" \
        -d '{"Username":"demo","Pw":"demo-password"}' "$base/Users/AuthenticateByName")
    echo "== POST /Users/AuthenticateByName (demo)"
    echo "$login"
    token=$(member AccessToken <<<"$login")
    user=$(sed -n 's/.*"User":{[^}]*"Id":"\([0-9a-f]*\)".*/\1/p' <<<"$login")
    with_token="$client, Token=\"$token\""
    call GET "/Users/$user" "$with_token"
    call GET /System/Info/Storage "$with_token"
    news=a1b2c3d4e5f60718293a4b5c6d7e8f90
    sports=a1b2c3d4e5f60718293a4b5c6d7e8f91
    call GET "/LiveTv/Channels?UserId=$user&EnableImages=true&SortBy=SortName&Limit=10000" "$with_token"
    # The fixture's dates move with the calendar: today's programmes.
    today=$(date -u +%Y-%m-%d)
    tomorrow=$(date -u -d tomorrow +%Y-%m-%d)
    call GET "/LiveTv/Programs?ChannelIds=$news&UserId=$user&MinStartDate=${today}T00%3a00%3a00Z&MaxStartDate=${tomorrow}T00%3a00%3a00Z&Fields=Overview,ChannelInfo,Genres&EnableImages=true&SortBy=StartDate&Limit=500" "$with_token"
    for channel in "$news" "$sports"; do
        call POST "/Items/$channel/PlaybackInfo" "$with_token" "{\"UserId\":\"$user\",\"AutoOpenLiveStream\":true}"
    done
    initiated=$(curl -s -X POST -H "Authorization: $other" -d '{}' "$base/QuickConnect/Initiate")
    echo "== POST /QuickConnect/Initiate"
    echo "$initiated"
    secret=$(member Secret <<<"$initiated")
    call GET "/QuickConnect/Connect?secret=$secret" "$other"
    call GET "/QuickConnect/Connect?secret=$secret" "$other"
    call POST /Users/AuthenticateWithQuickConnect "$other" "{\"Secret\":\"$secret\"}"
    call POST /Sessions/Logout "$with_token" '{}'
    call GET "/Users/$user" "$with_token"
} | shorten >"$out/session.txt"
echo "fake-jellyfin demo: $out/session.txt"
